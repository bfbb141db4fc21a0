// The environment, errno and the calls beyond the plain system calls, under
// their libc names.
#include <cerrno>
#include <stdlib.h>
#include <sys/auxv.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "viewer_program/libc/environment.hpp"
#include "viewer_program/libc/error_number.hpp"
#include "viewer_program/libc/linux_syscall.hpp"
#include "viewer_program/libc/terminal.hpp"
#include "viewer_program/libc/vdso.hpp"

extern "C" {

// errno in the program's code expands to a call of this, so it must give the same int that
// setErrorFrom and errorNumber write.
int* __errno_location() noexcept { return &libc::errorNumber(); }

// Null until it is set, which getenv checks for. environ below is a second name for the same
// storage, so a change to either shows in both.
char** __environ;
extern char** environ __attribute__((alias("__environ")));

char* getenv(const char* name) noexcept {
    return __environ != nullptr ? libc::findVariable(__environ, name) : nullptr;
}

unsigned long getauxval(unsigned long type) noexcept {
    const unsigned long* entry = libc::findAuxiliary(libc::auxiliaryVector, type);
    // Entries are pairs of type and value, so the value is the next word. It may itself be 0;
    // ENOENT marks a type that is absent, and errno is left alone on success.
    if (entry != nullptr) return entry[1];
    libc::errorNumber() = ENOENT;
    return 0;
}

// The page size alone: the viewer asks for nothing else.
long sysconf(int name) noexcept {
    if (name == _SC_PAGESIZE) return static_cast<long>(getauxval(AT_PAGESZ));
    libc::errorNumber() = EINVAL;
    return -1;
}

int tcgetattr(int fd, termios* settings) noexcept {
    return static_cast<int>(libc::setErrorFrom(libc::getTerminal(fd, settings)));
}

int tcsetattr(int fd, int action, const termios* settings) noexcept {
    return static_cast<int>(libc::setErrorFrom(libc::setTerminal(fd, action, settings)));
}

int isatty(int fd) noexcept {
    termios settings;
    // Only success counts, the settings being dropped; on failure errno stays as tcgetattr set it.
    return tcgetattr(fd, &settings) == 0;
}

int clock_gettime(clockid_t clock, timespec* time) noexcept {
    return static_cast<int>(libc::setErrorFrom(libc::clockFunction(clock, time)));
}

// The error number itself, not -1 and errno.
int clock_nanosleep(clockid_t clock, int flags, const timespec* until, timespec* left) {
    // Negating turns the kernel's -EINTR into EINTR and keeps 0 as 0.
    return static_cast<int>(-libc::syscall6(230, clock, flags, reinterpret_cast<long>(until),
                                           reinterpret_cast<long>(left), 0, 0));
}

}  // extern "C"
