// The video BIOS (INT 10h, INT 11h), the CGA ports and text video memory, on
// the PC state the console shows. The display is an EGA in a colour mode: the
// CGA's mode port is not there, and the status port always finds a retrace,
// since the console has no frames to wait for.
#include "core/services.hpp"
#include "platform/win32/pc_state.hpp"
#include "platform/win32/teletype.hpp"

namespace {

using win32::COLS;
using win32::pc;
using win32::ROWS;

// Real-mode addressing: B800h:0100h and B810h:0000h are the same byte; a
// store outside the 32 KB is lost.
void store(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    const long index = static_cast<long>(segment) * 16 + offset - static_cast<long>(win32::VIDEO_SEGMENT) * 16;
    if (index < 0 || index >= static_cast<long>(win32::VIDEO_BYTES)) return;
    pc.video[index] = value;
}

void writeAtCursor(std::uint8_t ch, int attr, std::uint16_t count) {
    const unsigned first = pc.row * COLS + pc.col;
    for (unsigned i = 0; i < count; ++i) {
        const auto offset = static_cast<std::uint16_t>((first + i) * 2);
        store(win32::VIDEO_SEGMENT, offset, ch);
        if (attr >= 0) store(win32::VIDEO_SEGMENT, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(attr));
    }
}

}  // namespace

namespace bios {

void setCursorShape(std::uint8_t start, std::uint8_t end) {
    pc.start = start;
    pc.end = end;
}

void setCursorPosition(std::uint8_t row, std::uint8_t col) {
    pc.row = row;
    pc.col = col;
}

CursorState getCursor() { return CursorState{pc.row, pc.col, pc.start, pc.end}; }

void scrollUp(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
              std::uint8_t bottom, std::uint8_t right) {
    win32::scrollWindowUp(lines, attr, top, left, bottom, right);
}

void writeCharAttr(std::uint8_t ch, std::uint8_t attr, std::uint16_t count) { writeAtCursor(ch, attr, count); }
void writeChar(std::uint8_t ch, std::uint16_t count) { writeAtCursor(ch, -1, count); }
void setBorder(std::uint8_t colour) { pc.border = colour & 0x0F; }

// An EGA with its 64 KB in a colour mode.
std::uint16_t egaInformation(std::uint16_t) { return 0x0003; }
// A diskette drive, the initial video mode 80 x 25 colour.
std::uint16_t equipmentList() { return 0x0021; }

}  // namespace bios

namespace ports {

std::uint8_t in(std::uint16_t port) { return port == CGA_STATUS ? 0x09 : 0xFF; }
void out(std::uint16_t, std::uint8_t) {}

}  // namespace ports

namespace vram {

void storeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) { store(segment, offset, value); }

void storeCell(std::uint16_t segment, std::uint16_t offset, std::uint8_t ch, std::uint8_t attr) {
    store(segment, offset, ch);
    store(segment, static_cast<std::uint16_t>(offset + 1), attr);
}

void fillCells(std::uint16_t segment, std::uint16_t offset, std::uint16_t count, std::uint8_t ch,
               std::uint8_t attr) {
    for (; count > 0; --count, offset = static_cast<std::uint16_t>(offset + 2)) storeCell(segment, offset, ch, attr);
}

}  // namespace vram
