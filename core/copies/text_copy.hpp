#pragma once
// The plain text copy of the document (Alt-F).
#include <cstdint>

namespace core {

constexpr std::uint16_t COPY_HANDLE_AT_START = 0;
extern std::uint16_t copyHandle;

void copyToFile();

}  // namespace core
