// The environment, errno and the calls beyond the plain system calls, under
// their libc names.
#include <cerrno>
#include <stdlib.h>
#include <sys/auxv.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "viewer_program/runtime/environment.hpp"
#include "viewer_program/runtime/error_number.hpp"
#include "viewer_program/runtime/linux_syscall.hpp"
#include "viewer_program/runtime/terminal.hpp"
#include "viewer_program/runtime/vdso.hpp"

extern "C" {

// The errno macro dereferences this pointer, so C++ callers and the assembler system calls share
// one int.
int* __errno_location() noexcept { return &vrt::errorNumber(); }

char** __environ;
// A second name for the same variable: an assignment through either is what getenv searches.
extern char** environ __attribute__((alias("__environ")));

char* getenv(const char* name) noexcept {
    return __environ != nullptr ? vrt::findVariable(__environ, name) : nullptr;
}

unsigned long getauxval(unsigned long type) noexcept {
    const unsigned long* entry = vrt::findAuxiliary(vrt::auxiliaryVector, type);
    // Entries are pairs of type and value, so the value sits one word on.
    if (entry != nullptr) return entry[1];
    // A present entry may also hold 0; ENOENT marks the absent one. Success leaves errno as it
    // was, so a caller telling them apart clears it first.
    vrt::errorNumber() = ENOENT;
    return 0;
}

// The page size alone: the viewer asks for nothing else.
long sysconf(int name) noexcept {
    if (name == _SC_PAGESIZE) return static_cast<long>(getauxval(AT_PAGESZ));
    vrt::errorNumber() = EINVAL;
    return -1;
}

int tcgetattr(int fd, termios* settings) noexcept {
    return static_cast<int>(vrt::setErrorFrom(vrt::getTerminal(fd, settings)));
}

int tcsetattr(int fd, int action, const termios* settings) noexcept {
    // An action outside 0 to 2 yields -EINVAL before the kernel is asked.
    return static_cast<int>(vrt::setErrorFrom(vrt::setTerminal(fd, action, settings)));
}

int isatty(int fd) noexcept {
    termios settings;
    // Every failure counts as no terminal, a bad descriptor included.
    return tcgetattr(fd, &settings) == 0;
}

int clock_gettime(clockid_t clock, timespec* time) noexcept {
    return static_cast<int>(vrt::setErrorFrom(vrt::clockFunction(clock, time)));
}

// The error number itself, not -1 and errno.
int clock_nanosleep(clockid_t clock, int flags, const timespec* until, timespec* left) {
    // The kernel returns 0 or a negated error: -4 (EINTR) becomes 4, and errno stays untouched.
    return static_cast<int>(-vrt::syscall6(230, clock, flags, reinterpret_cast<long>(until),
                                           reinterpret_cast<long>(left), 0, 0));
}

}  // extern "C"
