#pragma once
// The terminal window's title while a document is shown: its name and the
// page in view, "notes: page 3 of 29". The title the window had before is kept
// on the terminal's title stack and comes back at every ending.
#include <string>

namespace terminal {

// Save the icon and window titles on the stack, and take them back (XTWINOPS 22/23).
constexpr const char* PUSH_TITLE = "\x1b[22;0t";
constexpr const char* POP_TITLE = "\x1b[23;0t";

struct PageInView {
    long page;
    long pages;
    bool operator==(const PageInView&) const = default;
};

// For a view whose top line is `topLine` of `lineCount` lines: the page that
// most of the 24 rows in view belong to, or the last page when the view
// reaches the last line.
PageInView pageInView(long topLine, long lineCount);

// The bytes that set the window title (OSC 2) to "NAME: page P of N", any
// control byte of the name left out.
std::string titleBytes(const std::string& name, PageInView where);

}  // namespace terminal
