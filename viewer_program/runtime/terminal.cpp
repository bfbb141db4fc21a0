// The kernel's struct termios has 19 control characters and no speeds; libc's
// has 32 and keeps the speeds apart, which the kernel holds in c_cflag.
#include "viewer_program/runtime/terminal.hpp"

#include <asm/ioctls.h>
#include <cerrno>

#include "viewer_program/runtime/linux_syscall.hpp"

namespace vrt {
namespace {

constexpr int KERNEL_CONTROL_CHARACTERS = 19;
struct KernelTermios {
    unsigned iflag, oflag, cflag, lflag;
    unsigned char line;
    unsigned char cc[KERNEL_CONTROL_CHARACTERS];
};

}  // namespace

long getTerminal(int fd, termios* settings) {
    KernelTermios kernel;
    long result = syscall3(16, fd, TCGETS, reinterpret_cast<long>(&kernel));
    if (result != 0) return result;
    settings->c_iflag = kernel.iflag;
    settings->c_oflag = kernel.oflag;
    settings->c_cflag = kernel.cflag;
    settings->c_lflag = kernel.lflag;
    settings->c_line = kernel.line;
    // Those the kernel does not have are disabled (_POSIX_VDISABLE is 0).
    for (int i = 0; i < NCCS; ++i) settings->c_cc[i] = i < KERNEL_CONTROL_CHARACTERS ? kernel.cc[i] : 0;
    settings->c_ispeed = settings->c_ospeed = kernel.cflag & CBAUD;
    return 0;
}

long setTerminal(int fd, int action, const termios* settings) {
    // TCSANOW, TCSADRAIN and TCSAFLUSH are 0, 1 and 2; TCSETS, TCSETSW and
    // TCSETSF follow each other likewise.
    if (static_cast<unsigned>(action) > TCSAFLUSH) return -EINVAL;
    KernelTermios kernel;
    kernel.iflag = settings->c_iflag;
    kernel.oflag = settings->c_oflag;
    kernel.cflag = settings->c_cflag;
    kernel.lflag = settings->c_lflag;
    kernel.line = settings->c_line;
    for (int i = 0; i < KERNEL_CONTROL_CHARACTERS; ++i) kernel.cc[i] = settings->c_cc[i];
    return syscall3(16, fd, TCSETS + action, reinterpret_cast<long>(&kernel));
}

}  // namespace vrt
