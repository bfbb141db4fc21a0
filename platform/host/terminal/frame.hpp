#pragma once
// One picture of the emulated PC's screen as the terminal is to show it: the
// 80 x 25 cells of the displayed video memory, the border (overscan) colour,
// the meaning of attribute bit 7 and the hardware cursor.
#include <cstdint>

namespace terminal {

constexpr int PC_ROWS = 25;
constexpr int PC_COLS = 80;
constexpr int TEXT_ROWS = 24;  // the rows a page scrolls in; row 24 is the status line

struct Cell {
    std::uint8_t ch = 0x20;
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Frame {
    Cell cells[PC_ROWS][PC_COLS];
    std::uint8_t border = 0;  // colour 0-15
    bool blink = true;        // attribute bit 7 blinks (true) or brightens the background
    bool cursorVisible = false;
    int cursorRow = 0;
    int cursorCol = 0;
    std::uint8_t cursorStart = 6;  // scan lines of the shape
    std::uint8_t cursorEnd = 7;
    friend bool operator==(const Frame&, const Frame&) = default;
};

}  // namespace terminal
