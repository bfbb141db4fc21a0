#pragma once
// The end of the process.
#include <cstdint>

namespace core {

// Leaves the screen as it is. An ending returns 0 when all went well, and
// 1 after a failure a script should see: a failed write, an unknown switch,
// a text copy that could not be made.
[[noreturn]] void endProcess(std::uint8_t returnCode = 0);
constexpr std::uint8_t WRITE_ERROR_RETURN_CODE = 1;
constexpr std::uint8_t UNKNOWN_SWITCH_RETURN_CODE = 1;
constexpr std::uint8_t COPY_FAILED_RETURN_CODE = 1;

// What the viewer returns when the user leaves it: 0, or the code of a
// failure met on the way (a text copy not made).
constexpr std::uint8_t EXIT_RETURN_CODE_AT_START = 0;
extern std::uint8_t exitReturnCode;

}  // namespace core
