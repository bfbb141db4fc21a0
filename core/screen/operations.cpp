#include "core/screen/operations.hpp"

#include "core/document/image.hpp"
#include "core/pc_codes.hpp"
#include "core/services.hpp"
#include "core/state/options.hpp"

namespace core {

namespace {
constexpr std::uint8_t RETRACE_BIT = 0x08;
constexpr std::uint16_t TEXT_CELLS = 1920;  // rows 0 to 23
}  // namespace

void clearTextRows() {
    if (options.directVideo) {
        if (options.waitRetrace) waitForRetrace();
        vram::fillCells(videoSegment, 0, TEXT_CELLS, 0x00, document.normalAttr);
    } else {
        bios::scrollUp(0, screenAttr, 0, 0, 23, 79);
    }
}

// Returns at once while a retrace is under way; it does not wait for the next one.
void waitForRetrace() {
    while ((ports::in(ports::CGA_STATUS) & RETRACE_BIT) == 0) {
    }
}

void setCursor(std::uint8_t row, std::uint8_t col) { bios::setCursorPosition(row, col); }

void writeStdout(const std::uint8_t* bytes, std::uint16_t length) {
    std::uint16_t written = 0;
    dos::writeHandle(dos::STDOUT_HANDLE, bytes, length, written);
}

std::uint16_t rowOffset(std::uint8_t row) { return static_cast<std::uint16_t>(row * ROW_BYTES); }

}  // namespace core
