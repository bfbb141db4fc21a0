#pragma once
// The PC screen in the console: the 80 x 25 cells of video memory at the
// window's top left, the rest of a larger window in the border colour, the
// cursor's place and shape; a window smaller than 80 x 25 shows the notice
// of the size it needs instead.
#include <windows.h>

namespace win32 {

// Draws into `buffer` from now on; the first show draws everything.
void attachScreen(HANDLE buffer);

// Brings the console up to date with the PC state: only the cells that
// changed since the last show, unless the window's size or the border changed.
void showScreen();

// The window changed size: the next show draws everything.
void screenResized();

// Where the window's top left cell is in the buffer (mouse reports are in
// buffer cells).
COORD windowOrigin();

}  // namespace win32
