#pragma once

namespace core {

// The main loop and its ending.

[[noreturn]] void runMainLoop();
[[noreturn]] void exitViewer();  // clears the screen to 07h first

}  // namespace core
