#pragma once
// The video BIOS (INT 10h) and the equipment list (INT 11h): cursor, window
// scroll, character writes, border colour and what the adapter says it is.
#include <cstdint>

namespace pc {

struct Machine;

struct VideoBios {
    std::uint8_t row = 0;
    std::uint8_t col = 0;
    std::uint8_t start = 6;  // scan lines of the cursor shape
    std::uint8_t end = 7;
    std::uint8_t border = 0;

    // The cursor shows unless its start line has the "off" bit (20h) or more.
    bool cursorVisible() const { return start < 0x20; }
};

// The window scroll of 06h on the machine's screen, also used by the console.
void scrollWindowUp(Machine& m, std::uint8_t lines, std::uint8_t attr, std::uint8_t top,
                    std::uint8_t left, std::uint8_t bottom, std::uint8_t right);

}  // namespace pc
