#include "viewer_program/libc/signals.hpp"

#include <cerrno>

// Where a handler returns to: the kernel put the interrupted context on the
// stack below the return address, and rt_sigreturn takes it back from there,
// so this has no frame of its own.
__asm__(".section .text.libc_restore_after_signal,\"ax\",@progbits\n"
        ".globl libc_restore_after_signal\n"
        ".hidden libc_restore_after_signal\n"
        "libc_restore_after_signal:\n"
        "\tmov $15, %eax\n"  // rt_sigreturn
        "\tsyscall\n"
        ".previous\n");

namespace libc {

[[gnu::visibility("hidden")]] void restoreAfterSignal() __asm__("libc_restore_after_signal");

namespace {

// The kernel's flag for a restorer given: glibc's header keeps it to itself.
constexpr unsigned long SA_RESTORER = 0x04000000;

// Every action this library installs returns through its own restorer.
[[gnu::noinline]] long install(int sig, const void* handler, unsigned long flags, unsigned long mask, KernelSignalAction* old) {
    const KernelSignalAction action{const_cast<void*>(handler), flags | SA_RESTORER, restoreAfterSignal, mask};
    return exchangeSignalAction(sig, &action, old);
}

}  // namespace

// Out of line: a call is shorter than the system call's six registers.
[[gnu::noinline]] long exchangeSignalAction(int sig, const KernelSignalAction* action, KernelSignalAction* old) {
    return syscall6(13 /* rt_sigaction */, sig, reinterpret_cast<long>(action), reinterpret_cast<long>(old), 8, 0, 0);
}

[[gnu::noinline]] long changeSignalMask(int how, const sigset_t* set, sigset_t* old) {
    return syscall6(14 /* rt_sigprocmask */, how, reinterpret_cast<long>(set), reinterpret_cast<long>(old), 8, 0, 0);
}

[[gnu::noinline]] long raiseSignal(int sig) {
    return syscall3(234 /* tgkill */, syscall3(39 /* getpid */), syscall3(186 /* gettid */), sig);
}

long changeSignalAction(int sig, const struct sigaction* action, struct sigaction* old) {
    KernelSignalAction was;
    const long result = action != nullptr ? install(sig, reinterpret_cast<const void*>(action->sa_handler),
                                                    static_cast<unsigned>(action->sa_flags),
                                                    action->sa_mask.__val[0], &was)
                                          : exchangeSignalAction(sig, nullptr, &was);
    if (result == 0 && old != nullptr) {
        old->sa_handler = reinterpret_cast<__sighandler_t>(was.handler);
        old->sa_mask.__val[0] = was.mask;
        old->sa_flags = static_cast<int>(was.flags);
        old->sa_restorer = was.restorer;
    }
    return result;
}

long setSignalHandler(int sig, __sighandler_t handler) {
    KernelSignalAction was;
    if (handler == SIG_ERR) return -EINVAL;
    // A number out of range is the kernel's to refuse.
    const long result =
        install(sig, reinterpret_cast<const void*>(handler), SA_RESTART, 1UL << ((sig - 1) & 63), &was);
    return result != 0 ? result : reinterpret_cast<long>(was.handler);
}

int addToSignalSet(sigset_t* set, int sig) {
    const unsigned bit = static_cast<unsigned>(sig - 1);
    if (bit >= 64 || bit - 31 < 2) return -EINVAL;
    set->__val[0] |= 1UL << bit;
    return 0;
}

int isInSignalSet(const sigset_t* set, int sig) {
    const unsigned bit = static_cast<unsigned>(sig - 1);
    if (bit >= 64) return -EINVAL;
    return static_cast<int>(set->__val[0] >> bit & 1);
}

void abortProcess() {
    const unsigned long abortOnly = 1UL << (SIGABRT - 1);
    changeSignalMask(SIG_UNBLOCK, reinterpret_cast<const sigset_t*>(&abortOnly), nullptr);
    raiseSignal(SIGABRT);
    KernelSignalAction was;
    install(SIGABRT, nullptr /* SIG_DFL */, 0, 0, &was);
    raiseSignal(SIGABRT);
    syscall3(231 /* exit_group */, 127);
    __builtin_unreachable();
}

}  // namespace libc
