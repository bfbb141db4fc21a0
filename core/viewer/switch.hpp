#pragma once

namespace core {

// The one switch of the command tail: /s, /c, /p or /h, or the syntax text.

// Sets the options of the switch; /h prints and ends, an unknown switch ends
// with its message.
void readSwitch();

}  // namespace core
