/*
 * Applies console bytes and window scrolls to the cells, cursor and bell count in `pc`; a line
 * feed on the bottom row goes through the same scroll as the BIOS call.
 */
#include "platform/win32/teletype.hpp"

#include "platform/win32/pc_state.hpp"

namespace win32 {

namespace {

std::uint8_t& cellByte(int row, int col, int which) { return pc.video[(row * COLS + col) * 2 + which]; }

void lineFeed() {
    if (pc.row < ROWS - 1) {
        ++pc.row;
        return;
    }
    // The new bottom row takes the attribute under the cursor, read before the cells move.
    scrollWindowUp(1, cellByte(pc.row, pc.col, 1), 0, 0, ROWS - 1, COLS - 1);
}

}  // namespace

void scrollWindowUp(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
                    std::uint8_t bottom, std::uint8_t right) {
    if (bottom > ROWS - 1) bottom = ROWS - 1;
    if (right > COLS - 1) right = COLS - 1;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    const int shift = lines == 0 || lines >= height ? height : lines;
    // Top to bottom, so that a row is read before it is overwritten: with rows 0 to 24 and a shift
    // of 1, row 0 takes row 1 and row 24 is blanked.
    for (int row = top; row <= bottom; ++row) {
        const int from = row + shift;
        for (int col = left; col <= right; ++col) {
            cellByte(row, col, 0) = from <= bottom ? cellByte(from, col, 0) : 0x20;
            cellByte(row, col, 1) = from <= bottom ? cellByte(from, col, 1) : attr;
        }
    }
}

void teletype(std::uint8_t ch) {
    switch (ch) {
        case 0x07: ++pc.bells; return;
        case 0x08: if (pc.col > 0) --pc.col; return;
        case 0x0A: lineFeed(); return;
        case 0x0D: pc.col = 0; return;
        default: break;
    }
    // Only the character byte is stored; the attribute byte stays as it was.
    if (pc.row < ROWS && pc.col < COLS) cellByte(pc.row, pc.col, 0) = ch;
    if (pc.col < COLS - 1) {
        ++pc.col;
        return;
    }
    pc.col = 0;
    lineFeed();
}

}  // namespace win32
