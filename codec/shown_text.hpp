#pragma once
// Text from outside (a file name, a document's line, an environment value)
// as it may go to a terminal: with nothing in it a terminal would take for a
// command. The control bytes (C0, DEL, C1) and the bytes that are no UTF-8
// are shown as \xNN; every other character as it is.
#include <string>

namespace shown {

std::string safely(const std::string& text);

}  // namespace shown
