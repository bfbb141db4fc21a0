#pragma once
// The DOS console: output through the BIOS teletype at the cursor (here and
// in console.cpp), input from the keyboard buffer with DOS's break check
// (keyboard_input.cpp).
#include <cstddef>
#include <cstdint>

namespace pc {

struct Machine;
class Host;

// One byte of console output: at the cursor in the cell's own attribute, the
// cursor advancing; CR, LF, BS and BEL act; the screen scrolls at the bottom.
void teletype(Machine& m, Host& host, std::uint8_t ch);

// Bytes written to standard output: to the host, then onto the screen.
void consoleWrite(Machine& m, Host& host, const std::uint8_t* bytes, std::size_t n);

// The program looked for input and found none: the host adds some, or the
// run stops here.
void awaitInput(Machine& m, Host& host);

// DOS's break check: a Ctrl-C at the head of the keyboard buffer is echoed
// as "^C" and a new line and ends the program, as DOS's default break
// handler does.
void breakCheck(Machine& m, Host& host);

}  // namespace pc
