#include "platform/host/terminal/prompt_row.hpp"

namespace terminal {

namespace {

// A cell a person sees: a glyph, or a background other than black (with
// blinking on, attribute bit 7 blinks and is no background).
bool visible(const Cell& cell, bool blink) {
    const bool blank = cell.ch == 0x00 || cell.ch == 0x20 || cell.ch == 0xFF;
    const std::uint8_t background = cell.attr & (blink ? 0x70 : 0xF0);
    return !blank || background != 0;
}

bool rowVisible(const Frame& frame, int row) {
    for (const Cell& cell : frame.cells[row])
        if (visible(cell, frame.blink)) return true;
    return false;
}

}  // namespace

int promptRow(const Frame& frame) {
    int row = PC_ROWS;
    while (row > 0 && !rowVisible(frame, row - 1)) --row;
    return frame.cursorRow > row ? frame.cursorRow : row;
}

}  // namespace terminal
