#include "platform/dosbox/player/console.hpp"

#include "platform/dosbox/player/dos_calls.hpp"

namespace console {
namespace {

constexpr std::uint8_t LAST_ROW = 24;
constexpr std::uint8_t COLUMNS = 80;

std::uint16_t pair(std::uint8_t high, std::uint8_t low) { return static_cast<std::uint16_t>((high << 8) | low); }

void setCursor(std::uint8_t row, std::uint8_t col) {
    BiosRegs r{0x0200, 0, 0, pair(row, col)};  // 02h set cursor position, page 0
    videoBios(r);
}

// The screen up one line, the new last row blank in the attribute at the cursor.
void scrollUp() {
    BiosRegs r{0x0800, 0, 0, 0};  // 08h read character and attribute at the cursor
    videoBios(r);
    const std::uint8_t attr = static_cast<std::uint8_t>(r.ax >> 8);
    r = BiosRegs{0x0601, pair(attr, 0), 0, pair(LAST_ROW, COLUMNS - 1)};  // 06h scroll up one line
    videoBios(r);
}

void lineFeed(std::uint8_t row, std::uint8_t col) {
    if (row < LAST_ROW) {
        setCursor(static_cast<std::uint8_t>(row + 1), col);
        return;
    }
    setCursor(row, col);
    scrollUp();
}

}  // namespace

void writeByte(std::uint8_t ch) {
    BiosRegs r{0x0300, 0, 0, 0};  // 03h cursor position of page 0
    videoBios(r);
    const std::uint8_t row = static_cast<std::uint8_t>(r.dx >> 8);
    const std::uint8_t col = static_cast<std::uint8_t>(r.dx);
    switch (ch) {
    case 0x07: {  // BEL: the BIOS sounds it
        BiosRegs bell{0x0E07, 0, 0, 0};
        videoBios(bell);
        return;
    }
    case 0x08:
        if (col > 0) setCursor(row, static_cast<std::uint8_t>(col - 1));
        return;
    case 0x0A:
        lineFeed(row, col);
        return;
    case 0x0D:
        setCursor(row, 0);
        return;
    default:
        break;
    }
    r = BiosRegs{pair(0x0A, ch), 0, 1, 0};  // 0Ah write character at the cursor, page 0
    videoBios(r);
    if (col + 1 < COLUMNS) {
        setCursor(row, static_cast<std::uint8_t>(col + 1));
        return;
    }
    lineFeed(row, 0);
}

void write(std::uint16_t segment, std::uint16_t offset, std::uint16_t count) {
    for (std::uint16_t i = 0; i < count; ++i) writeByte(far::load(segment, static_cast<std::uint16_t>(offset + i)));
}

}  // namespace console
