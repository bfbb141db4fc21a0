#pragma once
// The end of the process.
#include <cstdint>

// Leaves the screen as it is. Every ending returns 0 but the one after a
// failed write, which returns WRITE_ERROR_RETURN_CODE so that a script sees it.
[[noreturn]] void endProcess(std::uint8_t returnCode = 0);
constexpr std::uint8_t WRITE_ERROR_RETURN_CODE = 1;
