#pragma once
// What the user's terminal can do, from its terminfo description and the
// environment (TERM, COLORTERM, NO_COLOR, TMUX).
#include "platform/host/terminal/term_caps.hpp"

namespace terminal {

// The capabilities of terminal type `term` (may be null or empty), with
// `colorterm`, `noColor` and `tmux` the values of COLORTERM, NO_COLOR and TMUX
// (null when unset).
TermCaps detectCaps(const char* term, const char* colorterm, const char* noColor, const char* tmux = nullptr);

}  // namespace terminal
