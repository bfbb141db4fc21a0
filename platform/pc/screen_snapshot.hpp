#pragma once
// What a person sees of the emulated PC at one moment: the 80 x 25 cells of
// the displayed video memory, the border colour, what attribute bit 7 means
// and the hardware cursor. Every host draws or dumps the screen from this.
#include <cstdint>

#include "platform/pc/video_memory.hpp"

namespace pc {

struct CursorSnapshot {
    int row = 0;
    int col = 0;
    bool visible = true;
    std::uint8_t start = 6;  // scan lines of the shape
    std::uint8_t end = 7;
};

struct ScreenSnapshot {
    std::uint8_t cells[SCREEN_ROWS * SCREEN_COLS * 2];  // character, attribute, as video memory holds them
    std::uint8_t border = 0;  // as the BIOS was given it
    bool blink = true;        // attribute bit 7 blinks (true) or brightens the background
    CursorSnapshot cursor;
};

}  // namespace pc
