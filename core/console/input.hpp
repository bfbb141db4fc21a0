#pragma once
// Keys and the mouse, turned into key events.
#include <cstdint>

namespace core {

struct KeyEvent {
    bool extended;      // an extended key (00h, scan code) or any mouse event
    std::uint8_t code;  // the character or the scan code
};

constexpr bool MOUSE_PRESENT_AT_START = false;  // until detectMouse finds a driver
extern bool mousePresent;

void detectMouse();
KeyEvent getKey();

}  // namespace core
