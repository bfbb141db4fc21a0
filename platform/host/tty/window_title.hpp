#pragma once
// The terminal window's title while a document is shown: its name and the
// page in view, "notes: page 3 of 29". The title the window had before is kept
// on the terminal's title stack and comes back at every ending.
#include <string>

namespace terminal {

// Save the icon and window titles on the stack, and take them back (XTWINOPS 22/23).
constexpr const char* PUSH_TITLE = "\x1b[22;0t";
constexpr const char* POP_TITLE = "\x1b[23;0t";

// "NAME: page P of N" for a view whose top line is `topLine` of `lineCount`
// lines: P is the page that most of the 24 rows in view belong to, or the
// last page when the view reaches the last line.
std::string pageTitle(const std::string& name, long topLine, long lineCount);

// The bytes that set the window title (OSC 2), any control byte in it left out.
std::string titleBytes(const std::string& title);

}  // namespace terminal
