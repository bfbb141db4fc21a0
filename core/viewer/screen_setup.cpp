#include "core/viewer/screen_setup.hpp"

#include "core/screen/operations.hpp"
#include "core/services.hpp"
#include "core/state/options.hpp"

namespace core {

namespace {
constexpr std::uint16_t NO_EGA = 0x0010;  // BX as it goes into the EGA information call
constexpr std::uint16_t VIDEO_MODE_BITS = 0x30;  // equipment list: initial video mode
constexpr std::uint16_t MONO_MODE = 0x30;        // 80 x 25 monochrome
constexpr std::uint16_t ALL_VIDEO_CELLS = 8192;  // 16 KB: the four text pages of a CGA
constexpr std::uint8_t MODE_TEXT_NO_BLINK = 0x09;  // 80 x 25 text, video on, blinking off
}  // namespace

void chooseVideoSegment() {
    std::uint16_t bx = bios::egaInformation(NO_EGA);
    if (bx != NO_EGA) {
        videoSegment = (bx >> 8) == 0 ? COLOUR_SEGMENT : MONO_SEGMENT;
        return;
    }
    bool mono = (bios::equipmentList() & VIDEO_MODE_BITS) == MONO_MODE;
    videoSegment = mono ? MONO_SEGMENT : COLOUR_SEGMENT;
}

void clearFullScreen() {
    waitForRetrace();
    vram::fillCells(videoSegment, 0, ALL_VIDEO_CELLS, 0x20, screenAttr);
    bios::setBorder(static_cast<std::uint8_t>(screenAttr >> 4));
    // With blinking off, attribute bit 7 gives a bright background on a CGA.
    ports::out(ports::CGA_MODE, MODE_TEXT_NO_BLINK);
}

void clearScreenBios() { bios::scrollUp(0, screenAttr, 0, 0, 24, 79); }

}  // namespace core
