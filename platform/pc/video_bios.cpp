#include "platform/pc/video_bios.hpp"

#include <cstring>

#include "platform/pc/machine.hpp"
#include "core/services.hpp"

namespace pc {

void scrollWindowUp(Machine& m, std::uint8_t lines, std::uint8_t attr, std::uint8_t top,
                    std::uint8_t left, std::uint8_t bottom, std::uint8_t right) {
    // The BIOS keeps the window on the screen.
    if (bottom >= SCREEN_ROWS) bottom = SCREEN_ROWS - 1;
    if (right >= SCREEN_COLS) right = SCREEN_COLS - 1;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    // 0 lines, or as many as the window holds, blank the whole window.
    const int shift = (lines == 0 || lines >= height) ? height : lines;
    for (int row = top; row <= bottom; ++row) {
        const int from = row + shift;
        const auto width = static_cast<std::uint16_t>(right - left + 1);
        if (from > bottom) {  // a row scrolled in: blanks
            m.video.fill(VideoMemory::cellOffset(row, left), width, 0x20, attr);
            continue;
        }
        std::memcpy(&m.video.bytes[VideoMemory::cellOffset(row, left)],
                    &m.video.bytes[VideoMemory::cellOffset(from, left)], 2u * width);
    }
}

namespace {

// 09h and 0Ah write `count` cells from the cursor on, as one run through
// video memory, and leave the cursor where it is.
void writeAtCursor(Machine& m, std::uint8_t ch, const std::uint8_t* attr, std::uint16_t count) {
    const int first = m.bios.row * SCREEN_COLS + m.bios.col;
    for (int i = 0; i < count; ++i) {
        const int cell = first + i;
        const std::uint16_t offset = static_cast<std::uint16_t>(cell * 2);
        m.video.store(m.video.segment, offset, ch);
        if (attr) m.video.store(m.video.segment, static_cast<std::uint16_t>(offset + 1), *attr);
    }
}

}  // namespace

}  // namespace pc

namespace bios {

void setCursorShape(std::uint8_t start, std::uint8_t end) {  // 10h/01h set cursor shape
    pc::VideoBios& state = pc::current().bios;
    state.start = start;
    state.end = end;
}

void setCursorPosition(std::uint8_t row, std::uint8_t col) {  // 10h/02h set cursor position
    pc::VideoBios& state = pc::current().bios;
    state.row = row;
    state.col = col;
}

CursorState getCursor() {  // 10h/03h get cursor position and shape
    const pc::VideoBios& state = pc::current().bios;
    return CursorState{state.row, state.col, state.start, state.end};
}

void scrollUp(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
              std::uint8_t bottom, std::uint8_t right) {  // 10h/06h scroll window up
    pc::scrollWindowUp(pc::current(), lines, attr, top, left, bottom, right);
}

void writeCharAttr(std::uint8_t ch, std::uint8_t attr, std::uint16_t count) {
    // 10h/09h write character and attribute at the cursor
    pc::writeAtCursor(pc::current(), ch, &attr, count);
}

void writeChar(std::uint8_t ch, std::uint16_t count) {  // 10h/0Ah write character at the cursor
    pc::writeAtCursor(pc::current(), ch, nullptr, count);
}

void setBorder(std::uint8_t colour) {  // 10h/0Bh set colour palette, BH = 0: border
    pc::current().bios.border = colour & 0x0F;
}

std::uint16_t egaInformation(std::uint16_t bx) {  // 10h/12h BL = 10h get EGA information
    switch (pc::current().display) {
    case pc::Display::EgaColour:
        return 0x0003;  // BH 0: colour mode; BL 3: 256 KB
    case pc::Display::EgaMono:
        return 0x0103;  // BH 1: monochrome mode
    case pc::Display::CgaColour:
    case pc::Display::Mda:
        break;
    }
    return bx;  // no EGA BIOS: BX comes back as it went in
}

std::uint16_t equipmentList() {  // INT 11h get equipment list
    // Bit 0: a diskette drive; bits 4-5: the initial video mode.
    const bool mono = pc::current().display == pc::Display::EgaMono ||
                      pc::current().display == pc::Display::Mda;
    return static_cast<std::uint16_t>(0x0001 | (mono ? 0x30 : 0x20));
}

}  // namespace bios
