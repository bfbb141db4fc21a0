/*
 * Finds the single letter that a base letter and a following combining accent make together, by
 * searching a constant table of pairs.
 */
#include "builder/combining_marks.hpp"

namespace builder {

namespace {

// One row of the table: an ASCII letter, the accent that follows it, and the code point of the
// letter that replaces both.
struct Composition {
    char base;
    char16_t mark;
    char16_t letter;
};

constexpr char16_t GRAVE = 0x0300, ACUTE = 0x0301, CIRCUMFLEX = 0x0302, TILDE = 0x0303, DIAERESIS = 0x0308,
                   RING = 0x030A, CEDILLA = 0x0327;

// The Latin-1 letters with one accent, from U+00C0.
constexpr Composition LATIN1[] = {
    {'A', GRAVE, 0xC0},  {'A', ACUTE, 0xC1},  {'A', CIRCUMFLEX, 0xC2}, {'A', TILDE, 0xC3}, {'A', DIAERESIS, 0xC4},
    {'A', RING, 0xC5},   {'C', CEDILLA, 0xC7}, {'E', GRAVE, 0xC8},     {'E', ACUTE, 0xC9}, {'E', CIRCUMFLEX, 0xCA},
    {'E', DIAERESIS, 0xCB}, {'I', GRAVE, 0xCC}, {'I', ACUTE, 0xCD}, {'I', CIRCUMFLEX, 0xCE}, {'I', DIAERESIS, 0xCF},
    {'N', TILDE, 0xD1},  {'O', GRAVE, 0xD2},  {'O', ACUTE, 0xD3},  {'O', CIRCUMFLEX, 0xD4}, {'O', TILDE, 0xD5},
    {'O', DIAERESIS, 0xD6}, {'U', GRAVE, 0xD9}, {'U', ACUTE, 0xDA}, {'U', CIRCUMFLEX, 0xDB}, {'U', DIAERESIS, 0xDC},
    {'Y', ACUTE, 0xDD},  {'a', GRAVE, 0xE0},  {'a', ACUTE, 0xE1},  {'a', CIRCUMFLEX, 0xE2}, {'a', TILDE, 0xE3},
    {'a', DIAERESIS, 0xE4}, {'a', RING, 0xE5}, {'c', CEDILLA, 0xE7}, {'e', GRAVE, 0xE8}, {'e', ACUTE, 0xE9},
    {'e', CIRCUMFLEX, 0xEA}, {'e', DIAERESIS, 0xEB}, {'i', GRAVE, 0xEC}, {'i', ACUTE, 0xED}, {'i', CIRCUMFLEX, 0xEE},
    {'i', DIAERESIS, 0xEF}, {'n', TILDE, 0xF1}, {'o', GRAVE, 0xF2}, {'o', ACUTE, 0xF3}, {'o', CIRCUMFLEX, 0xF4},
    {'o', TILDE, 0xF5},  {'o', DIAERESIS, 0xF6}, {'u', GRAVE, 0xF9}, {'u', ACUTE, 0xFA}, {'u', CIRCUMFLEX, 0xFB},
    {'u', DIAERESIS, 0xFC}, {'y', ACUTE, 0xFD}, {'y', DIAERESIS, 0xFF},
};

}  // namespace

// Compares base and mark with each row in turn: 'e' (65h) with U+0301 gives U+00E9. The case of
// the base counts, as É and é have rows of their own.
char32_t composedLetter(std::uint8_t base, char32_t mark) {
    for (const Composition& c : LATIN1)
        if (static_cast<std::uint8_t>(c.base) == base && c.mark == mark) return c.letter;
    // Reached also for pairs whose letter lies outside Latin-1, such as Y with a diaeresis
    // (U+0178).
    return 0;
}

}  // namespace builder
