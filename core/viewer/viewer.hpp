#pragma once

namespace core {

// The whole viewer, as a platform starts it.

// Puts every record of the viewer back to its start value.
void resetViewer();
// resetViewer, startUp, runMainLoop: the program from its entry to its end.
[[noreturn]] void runViewer();

}  // namespace core
