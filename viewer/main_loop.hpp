#pragma once
// The main loop and the two ways the process ends.

[[noreturn]] void runMainLoop();
[[noreturn]] void exitViewer();  // clears the screen to 07h first
[[noreturn]] void endProcess();  // leaves the screen as it is
