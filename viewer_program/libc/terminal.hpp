#pragma once
// The terminal's settings in libc's struct termios, through the kernel's
// smaller one (TCGETS, TCSETS...). Results are the kernel's.
#include <termios.h>

namespace libc {

long getTerminal(int fd, termios* settings);
// action: TCSANOW, TCSADRAIN or TCSAFLUSH.
long setTerminal(int fd, int action, const termios* settings);

}  // namespace libc
