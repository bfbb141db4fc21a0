#pragma once
// The console as the viewer found it: its active screen buffer, modes,
// cursor and title, kept at the start and put back at every ending (the
// viewer's own end, a break, the window closing). The viewer draws into a
// screen buffer of its own the size of the window, so the text the console
// showed before comes back whole.
#include <windows.h>

namespace win32 {

// False (with a message on standard error) when standard input is no console.
bool beginSession(const wchar_t* title);

// Puts the console back; only the first call does anything.
void endSession();

}  // namespace win32
