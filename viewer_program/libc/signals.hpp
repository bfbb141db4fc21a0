#pragma once
// Signals and non-local jumps as the viewer program's own C library makes
// them, on glibc's types (<signal.h>, <csetjmp>), which the program's code is
// compiled with. The functions that make system calls return the kernel's
// result (-errno on failure) and leave errno alone.
#include <csetjmp>
#include <csignal>

#include "viewer_program/libc/linux_syscall.hpp"

namespace libc {

// The kernel's struct sigaction on x86-64 (its sigset is 64 bits).
struct KernelSignalAction {
    void* handler;
    unsigned long flags;
    void (*restorer)();
    unsigned long mask;
};

long exchangeSignalAction(int sig, const KernelSignalAction* action, KernelSignalAction* old);

// glibc's sigaction: the action given (its own restorer in place of any
// other) and the one it replaces, converted from and to glibc's struct. As
// glibc's, only the first 64 bits of the old action's mask are written.
// Unlike glibc's, signals 32 and 33 (glibc's own) are not refused.
long changeSignalAction(int sig, const struct sigaction* action, struct sigaction* old);

// glibc's signal: a handler that stays installed, SA_RESTART, its own signal
// held back while it runs. The old handler, or -errno (SIG_ERR given, or a
// number the kernel refuses; 32 and 33 are not refused, as for sigaction).
long setSignalHandler(int sig, __sighandler_t handler);

// glibc's sigset_t is 1024 bits, the kernel's 64; glibc's set operations
// read and write the first 64 only and refuse any other number (adding also
// refuses 32 and 33, which glibc keeps for itself), and so do these: 0 (or
// 1, a member) or -EINVAL.
inline int emptySignalSet(sigset_t* set) {
    set->__val[0] = 0;
    return 0;
}
// All but 32 and 33, as glibc fills.
inline int fillSignalSet(sigset_t* set) {
    set->__val[0] = ~(3UL << 31);
    return 0;
}
int addToSignalSet(sigset_t* set, int sig);
int isInSignalSet(const sigset_t* set, int sig);

long changeSignalMask(int how, const sigset_t* set, sigset_t* old);
inline long pendingSignals(sigset_t* set) {
    return syscall3(127 /* rt_sigpending */, reinterpret_cast<long>(set), 8);
}
// The signal taken, or -errno (-EAGAIN: none came in the time given).
inline long waitForSignal(const sigset_t* set, siginfo_t* info, const timespec* timeout) {
    return syscall6(128 /* rt_sigtimedwait */, reinterpret_cast<long>(set), reinterpret_cast<long>(info),
                    reinterpret_cast<long>(timeout), 8, 0, 0);
}
inline long sendSignal(int pid, int sig) { return syscall3(62 /* kill */, pid, sig); }
// To this thread, as glibc's raise.
long raiseSignal(int sig);
inline long waitForChild(int pid, int* status, int options) {
    return syscall6(61 /* wait4 */, pid, reinterpret_cast<long>(status), options, 0, 0, 0);
}

// SIGABRT unblocked and raised; if a handler returns (or it is ignored), raised
// again at its default action; the process ends with 127 if even that returns.
[[noreturn]] void abortProcess();

// _setjmp and longjmp (jump.cpp): rbx, rbp, r12-r15, the stack pointer and the
// return address in the jmp_buf, no signal mask. A jump with 0 returns 1.
[[gnu::returns_twice]] int setJump(__jmp_buf_tag* env) noexcept __asm__("libc_set_jump");
[[noreturn]] void longJump(__jmp_buf_tag* env, int value) noexcept __asm__("libc_long_jump");

}  // namespace libc
