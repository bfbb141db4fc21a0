// The kernel's struct termios is the start of libc's: the four flag words,
// the line discipline and the first 19 control characters, at the same
// offsets. libc's has 32 control characters and keeps the speeds apart,
// which the kernel holds in c_cflag. So the kernel reads and writes the
// start of libc's struct in place, and only the rest is filled in here.
#include "viewer_program/libc/terminal.hpp"

#include <asm/ioctls.h>
#include <cerrno>
#include <cstddef>

#include "viewer_program/libc/linux_syscall.hpp"

namespace libc {
namespace {

constexpr int KERNEL_CONTROL_CHARACTERS = 19;
static_assert(offsetof(termios, c_line) == 16 && offsetof(termios, c_cc) == 17);

}  // namespace

long getTerminal(int fd, termios* settings) {
    long result = syscall3(16, fd, TCGETS, reinterpret_cast<long>(settings));
    if (result != 0) return result;
    // Those the kernel does not have are disabled (_POSIX_VDISABLE is 0).
    __builtin_memset(settings->c_cc + KERNEL_CONTROL_CHARACTERS, 0, NCCS - KERNEL_CONTROL_CHARACTERS);
    settings->c_ispeed = settings->c_ospeed = settings->c_cflag & CBAUD;
    return 0;
}

long setTerminal(int fd, int action, const termios* settings) {
    // TCSANOW, TCSADRAIN and TCSAFLUSH are 0, 1 and 2; TCSETS, TCSETSW and
    // TCSETSF follow each other likewise.
    if (static_cast<unsigned>(action) > TCSAFLUSH) return -EINVAL;
    return syscall3(16, fd, TCSETS + action, reinterpret_cast<long>(settings));
}

}  // namespace libc
