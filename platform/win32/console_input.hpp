#pragma once
// The console's input records as the PC sees them: keys as the bytes and
// scan codes of the keyboard buffer, mouse events as the driver's presses,
// releases and mickeys.
#include <windows.h>

namespace win32 {

void attachInput(HANDLE input);

// Takes every record that waits, without waiting.
void takeWaitingInput();

// Shows the screen, then sleeps until the console has input, and takes it.
void awaitInput();

// The key record of a Ctrl-C, as the console would put it in.
INPUT_RECORD breakKeyRecord();

}  // namespace win32
