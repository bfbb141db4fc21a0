#include "platform/pc/console.hpp"

#include "platform/pc/machine.hpp"
#include "core/services.hpp"

namespace pc {
namespace {

constexpr std::uint8_t BEL = 0x07;
constexpr std::uint8_t BS = 0x08;
constexpr std::uint8_t LF = 0x0A;
constexpr std::uint8_t CR = 0x0D;
constexpr int LAST_ROW = SCREEN_ROWS - 1;
constexpr int LAST_COL = SCREEN_COLS - 1;

// The cursor goes down a row; on the last row the whole screen moves up one
// instead, the new row blank in the attribute of the cell under the cursor.
void lineFeed(Machine& m) {
    if (m.bios.row < LAST_ROW) {
        ++m.bios.row;
        return;
    }
    const std::uint8_t attr = m.video.attrAt(m.bios.row, m.bios.col);
    scrollWindowUp(m, 1, attr, 0, 0, LAST_ROW, LAST_COL);
}

}  // namespace

void teletype(Machine& m, Host& host, std::uint8_t ch) {
    switch (ch) {
    case BEL:
        ++m.bells;
        host.bell();
        return;
    case BS:
        if (m.bios.col > 0) --m.bios.col;
        return;
    case LF:
        lineFeed(m);
        return;
    case CR:
        m.bios.col = 0;
        return;
    default:
        break;
    }
    m.video.store(m.video.segment, VideoMemory::cellOffset(m.bios.row, m.bios.col), ch);
    if (m.bios.col < LAST_COL) {
        ++m.bios.col;
        return;
    }
    m.bios.col = 0;
    lineFeed(m);
}

void consoleWrite(Machine& m, Host& host, const std::uint8_t* bytes, std::size_t n) {
    if (n == 0) return;
    host.consoleWritten(bytes, n);
    for (std::size_t i = 0; i < n; ++i) teletype(m, host, bytes[i]);
}

}  // namespace pc

namespace dos {

void displayOutput(std::uint8_t ch) {  // 21h/02h display output
    pc::Machine& m = pc::current();
    pc::breakCheck(m, pc::currentHost());
    pc::consoleWrite(m, pc::currentHost(), &ch, 1);
}

}  // namespace dos
