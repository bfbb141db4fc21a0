// Processes, signals and non-local jumps under their libc names, as glibc
// declares them, for the viewer program alone.
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include "viewer_program/libc/error_number.hpp"
#include "viewer_program/libc/signals.hpp"
#include "viewer_program/libc/spawn.hpp"

namespace {

// setErrorFrom turns a negated error number into errno and -1. What passes through here fits an
// int (0, a pid, a signal number); signal returns a handler's address, which the narrowing would
// cut, so it calls setErrorFrom itself.
int fromKernel(long result) { return static_cast<int>(libc::setErrorFrom(result)); }

}  // namespace

extern "C" {

int sigaction(int sig, const struct sigaction* action, struct sigaction* old) noexcept {
    return fromKernel(libc::changeSignalAction(sig, action, old));
}

// SIG_ERR is -1, what a failure gives.
__sighandler_t signal(int sig, __sighandler_t handler) noexcept {
    return reinterpret_cast<__sighandler_t>(libc::setErrorFrom(libc::setSignalHandler(sig, handler)));
}

int sigemptyset(sigset_t* set) noexcept { return libc::emptySignalSet(set); }
int sigfillset(sigset_t* set) noexcept { return libc::fillSignalSet(set); }
int sigaddset(sigset_t* set, int sig) noexcept {
    // 0, 32, 33 and numbers above 64 fail with EINVAL: 0 wraps to a huge unsigned bit number, and
    // 32 becomes bit 31, the first of the excluded pair.
    return fromKernel(libc::addToSignalSet(set, sig));
}
int sigismember(const sigset_t* set, int sig) noexcept {
    // Unlike sigaddset, this accepts 32 and 33.
    return fromKernel(libc::isInSignalSet(set, sig));
}

// An error number, not errno.
int pthread_sigmask(int how, const sigset_t* set, sigset_t* old) noexcept {
    return static_cast<int>(-libc::changeSignalMask(how, set, old));
}
int sigpending(sigset_t* set) noexcept { return fromKernel(libc::pendingSignals(set)); }
int sigtimedwait(const sigset_t* set, siginfo_t* info, const timespec* timeout) {
    return fromKernel(libc::waitForSignal(set, info, timeout));
}
int kill(pid_t pid, int sig) noexcept { return fromKernel(libc::sendSignal(pid, sig)); }
int raise(int sig) noexcept { return fromKernel(libc::raiseSignal(sig)); }
// A handler for SIGABRT gets one chance to run; if it returns, the signal is raised again at its
// default action.
void abort() noexcept { libc::abortProcess(); }

pid_t waitpid(pid_t pid, int* status, int options) {
    return fromKernel(libc::waitForChild(pid, status, options));
}

// The caller's frame must be the one saved: no frame here, a jump on.
[[gnu::naked]] int _setjmp(__jmp_buf_tag*) noexcept { __asm__("jmp libc_set_jump"); }
void longjmp(__jmp_buf_tag* env, int value) noexcept { libc::longJump(env, value); }

int posix_spawn_file_actions_init(posix_spawn_file_actions_t* actions) noexcept {
    // Must come before the first add, which uses the count zeroed here as its index. The list lies
    // inside the caller's object, so destroy has nothing to free.
    return libc::initFileActions(actions);
}
int posix_spawn_file_actions_destroy(posix_spawn_file_actions_t*) noexcept { return 0; }
int posix_spawn_file_actions_adddup2(posix_spawn_file_actions_t* actions, int fd, int newFd) noexcept {
    return libc::addDup2Action(actions, fd, newFd);
}
int posix_spawn_file_actions_addopen(posix_spawn_file_actions_t* actions, int fd, const char* path, int flags,
                                     mode_t mode) noexcept {
    // The path pointer is stored as given, so the string must last until posix_spawnp returns. A
    // fifth action, of either kind, gives ENOMEM.
    return libc::addOpenAction(actions, fd, path, flags, mode);
}

// Clears the flags alone: the two signal sets stay unset, and the child reads each only if its
// flag is on.
int posix_spawnattr_init(posix_spawnattr_t* attributes) noexcept { return libc::initSpawnAttributes(attributes); }
int posix_spawnattr_destroy(posix_spawnattr_t*) noexcept { return 0; }
int posix_spawnattr_setflags(posix_spawnattr_t* attributes, short flags) noexcept {
    return libc::setSpawnFlags(attributes, flags);
}
int posix_spawnattr_setsigmask(posix_spawnattr_t* attributes, const sigset_t* mask) noexcept {
    return libc::setSpawnSignalMask(attributes, mask);
}
// Matters for ignored signals: the child resets those with a handler whether listed or not.
int posix_spawnattr_setsigdefault(posix_spawnattr_t* attributes, const sigset_t* signals) noexcept {
    return libc::setSpawnSignalDefaults(attributes, signals);
}

// PATH is the caller's, as glibc's: getenv is the environment's piece.
int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const envp[]) {
    // With no PATH, spawn searches /bin:/usr/bin; a name with a '/' is used as it stands. A failed
    // exec in the child also comes back as the error number returned.
    return libc::spawn(pid, file, actions, attributes, argv, envp, getenv("PATH"));
}

}  // extern "C"
