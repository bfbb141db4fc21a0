#pragma once
// Where the shell's prompt goes once the viewer has ended on a terminal
// without an alternate screen: at the start of a clean line below all that
// the PC's screen shows, and not above the line the PC's cursor is on.
#include "platform/host/terminal/frame.hpp"

namespace terminal {

// A row from 0 to PC_ROWS; PC_ROWS is the line below the PC's screen.
int promptRow(const Frame& frame);

}  // namespace terminal
