#pragma once
// Turns the terminal's mouse reports into what a PC mouse driver counts:
// presses and the state of the left and right buttons, and mickeys of motion
// (16 per text row and 8 per column, as the driver's 640 x 200 virtual screen
// gives them in text mode; a wheel notch is one row).
#include <cstdint>

#include "platform/host/terminal/input_decoder.hpp"

namespace terminal {

constexpr int MICKEYS_PER_ROW = 16;
constexpr int MICKEYS_PER_COL = 8;

struct MouseChange {
    int pressLeft = 0;    // presses to count
    int pressRight = 0;
    bool releaseLeft = false;
    bool releaseRight = false;
    int vertical = 0;     // mickeys, down positive
    int horizontal = 0;   // mickeys, right positive
};

class MouseTracker {
public:
    // What one report changes; presses and releases of the middle button count for nothing.
    MouseChange apply(const InputEvent& report);

private:
    bool known_ = false;
    int row_ = 0;
    int col_ = 0;
};

}  // namespace terminal
