#pragma once
// The key and mouse script as the program meets it: the keyboard buffer
// that INT 21h 07h, 08h and 0Bh read, the mouse driver of INT 33h, and the
// rule of `selfdoc run` for when the next arrival comes: when the program
// looks for input and finds the keyboard buffer empty and every count of the
// mouse driver read (an entry field reads the keyboard alone, so there the
// keyboard being empty is enough).
#include <cstdint>

#include "platform/dosbox/player/dos_calls.hpp"

namespace keyscript {

// The arrivals, as the script file holds them from its arrival count on.
void load(const std::uint8_t* arrivals, std::uint16_t count, std::uint16_t bytes, bool mousePresent);

// INT 21h 07h, 08h, 0Bh, and the break check of 02h. Each may end the program.
std::uint8_t directInput();
std::uint8_t inputWithBreakCheck();
std::uint8_t inputStatus();
void breakCheck();

// INT 33h 0000h, 0005h, 000Bh.
void mouseCall(HookFrame& f);

}  // namespace keyscript
