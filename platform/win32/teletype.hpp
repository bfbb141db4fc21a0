#pragma once
// The screen side of the DOS console and the video BIOS's window scroll.
#include <cstdint>

namespace win32 {

// 10h/06h: the window moves up `lines` rows (0: blanked), kept on the screen.
void scrollWindowUp(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
                    std::uint8_t bottom, std::uint8_t right);

// One byte of console output: at the cursor in the cell's own attribute, the
// cursor advancing; CR, LF, BS and BEL act; the screen scrolls at the bottom.
void teletype(std::uint8_t ch);

}  // namespace win32
