#pragma once
// What the tool says to a person: one line on standard error at a time, with
// nothing in it a terminal would take for a command. A file name or a
// document's text may hold any byte; the control bytes (C0, DEL, C1) and the
// bytes that are no UTF-8 are shown as \xNN.
#include <string>

namespace app {

// The text with those bytes shown as \xNN; every other character as it is.
std::string shownSafely(const std::string& text);
// The line, shown safely, and a line end, on standard error.
void tell(const std::string& line);
// A word the shell reads back as it is: quoted where it must be, and a name
// that begins with '-' as ./NAME, so that no command takes it for an option.
std::string shellWord(const std::string& word);

}  // namespace app
