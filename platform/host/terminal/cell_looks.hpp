#pragma once
// When two cells of the terminal look the same to a person.
#include <cstdint>

#include "platform/host/terminal/colour.hpp"

namespace terminal {

// A blank shows nothing of its foreground, boldness or blinking: only its background.
inline bool plainBlank(std::uint8_t ch, const CellStyle& s) { return ch == 0x20 && !s.underline && !s.reverse; }

// The look of a cell as one number, equal for two cells exactly when they look
// the same: a plain blank by its background alone, any other cell by its
// character and whole style. Bits 29-31 stay clear, so all-ones is no look.
inline std::uint32_t lookKey(std::uint8_t ch, const CellStyle& s) {
    if (plainBlank(ch, s)) return 0x20u | static_cast<std::uint32_t>(s.bg) << 8;
    const std::uint32_t flags = (s.bold ? 1u : 0u) | (s.underline ? 2u : 0u) | (s.blink ? 4u : 0u) |
                                (s.reverse ? 8u : 0u);
    return ch | static_cast<std::uint32_t>(s.bg) << 8 | static_cast<std::uint32_t>(s.fg) << 16 |
           flags << 24 | 1u << 28;
}

// The background of a plain blank, from its look alone; any other look is none.
inline bool blankLook(std::uint32_t key, std::uint8_t& bg) {
    bg = static_cast<std::uint8_t>(key >> 8);
    return (key & ~0xFF00u) == 0x20u;
}

}  // namespace terminal
