#pragma once
// Printing the document, from the viewer (Alt-H) and at start-up (/h).
#include "core/console/input.hpp"

namespace core {

void printDocument();
[[noreturn]] void hardCopyAtStart();

// The answer to the printer question, and to the text copy's.
// Yes is 'y' or 'Y', ordinary or extended; every other event is no.
bool isYes(KeyEvent answer);

}  // namespace core
