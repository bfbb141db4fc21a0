#pragma once
// The PC keyboard's scan codes for the keys a terminal can name, with the
// Shift, Ctrl and Alt forms the PC BIOS gives them.
#include <cstdint>

namespace pckeys {

enum class NamedKey : std::uint8_t {
    Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// The xterm modifier parameter (1 + bits: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
Modifiers modifiersFromParameter(int parameter);

// The scan code of a named key as the BIOS delivers it (Alt over Ctrl over Shift).
std::uint8_t scanCode(NamedKey key, Modifiers mods);

// The function key F1 + n (n from 0).
NamedKey functionKey(int n);

// The scan code that Alt with this ASCII key gives (letters either case,
// digits, - = [ ] ; ' ` \ , . / and Backspace, Enter, Tab, Esc); 0 if none.
std::uint8_t altScanCode(std::uint8_t ascii);

}  // namespace pckeys
