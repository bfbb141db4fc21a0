#pragma once
// A byte of code page 437 in a text that leaves the screen (the copy, the
// printer): control bytes stay controls (CR LF ends a line), not the pictures
// the screen shows for them.
#include <cstdint>

#include "codec/cp437.hpp"

namespace win32 {

inline char32_t textCharacter(std::uint8_t byte) {
    return byte < 0x20 || byte == 0x7F ? byte : cp437::toUnicode(byte);
}

}  // namespace win32
