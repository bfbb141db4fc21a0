#pragma once
// A run of the emulated PC as the Windows console shows it, so that the Wine
// machine's dump can be held to it field by field: the 25 rows of the screen
// with 00h and FFh as the blanks they look like and attribute bit 7 gone
// while it blinks (the console has no blinking), and each text copy of a
// readable run (RunOptions::copyForm) in the form the Windows program
// writes: a byte order mark, then the lines ended by CR LF.
#include "platform/host/script/run.hpp"

namespace consoleview {

script::RunResult asTheConsoleShows(script::RunResult pc);

}  // namespace consoleview
