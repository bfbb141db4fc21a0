#pragma once
// A run of the emulated PC as the Windows console shows it, so that the Wine
// machine's dump can be held to it field by field: the 25 rows of the screen
// with 00h and FFh as the blanks they look like and attribute bit 7 gone
// while it blinks (the console has no blinking), and each text copy in the
// form the Windows program writes (UTF-8 with a byte order mark).
#include "platform/host/script/run.hpp"

namespace consoleview {

script::RunResult asTheConsoleShows(script::RunResult pc);

}  // namespace consoleview
