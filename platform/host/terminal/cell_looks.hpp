#pragma once
// When two cells of the terminal look the same to a person.
#include <cstdint>

#include "platform/host/terminal/colour.hpp"

namespace terminal {

// A blank shows nothing of its foreground, boldness or blinking: only its background.
inline bool plainBlank(std::uint8_t ch, const CellStyle& s) { return ch == 0x20 && !s.underline && !s.reverse; }

template <typename Cell>
bool looksSame(const Cell& a, const Cell& b) {
    if (!a.known || !b.known || a.ch != b.ch) return false;
    if (plainBlank(a.ch, a.style) && plainBlank(b.ch, b.style)) return a.style.bg == b.style.bg;
    return a.style == b.style;
}

}  // namespace terminal
