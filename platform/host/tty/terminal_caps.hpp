#pragma once
// What the user's terminal can do, from its terminfo description and the
// environment (TERM, COLORTERM, NO_COLOR).
#include "platform/host/terminal/term_caps.hpp"

namespace terminal {

// The capabilities of terminal type `term` (may be null or empty), with
// `colorterm` and `noColor` the values of COLORTERM and NO_COLOR (null when unset).
TermCaps detectCaps(const char* term, const char* colorterm, const char* noColor);

}  // namespace terminal
