#include "viewer_program/libc/spawn.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sched.h>

#include "viewer_program/libc/linux_syscall.hpp"
#include "viewer_program/libc/signals.hpp"

namespace libc {

namespace {

// A dup2 (path null: source is the descriptor) or an open (source is the
// flags) onto fd.
struct FileAction {
    const char* path;
    int fd;
    int source;
};
struct [[gnu::may_alias]] FileActions {
    FileAction actions[4];
    unsigned short modes[4];  // the kernel takes no more than 07777
    int count;
};
static_assert(sizeof(FileActions) <= sizeof(posix_spawn_file_actions_t) &&
              alignof(FileActions) <= alignof(posix_spawn_file_actions_t));

[[gnu::noinline]] int add(posix_spawn_file_actions_t* to, const char* path, int fd, int source, unsigned mode) {
    FileActions& list = *reinterpret_cast<FileActions*>(to);
    if (fd < 0 || (path == nullptr && source < 0)) return EBADF;
    if (list.count == 4) return ENOMEM;
    list.modes[list.count] = static_cast<unsigned short>(mode);
    list.actions[list.count++] = FileAction{path, fd, source};
    return 0;
}

long exec(const char* name, char* const argv[], char* const envp[]) {
    return syscall3(59 /* execve */, reinterpret_cast<long>(name), reinterpret_cast<long>(argv),
                    reinterpret_cast<long>(envp));
}

// What the child is given, and where it says why it could not start.
struct Spawn {
    const char* file;
    const FileActions* actions;
    const posix_spawnattr_t* attributes;
    char* const* argv;
    char* const* envp;
    const char* searchPath;
    unsigned long callersMask;
    int error;
};

// The child: it shares the caller's memory, the caller stopped until it
// execs or ends, so it makes system calls alone and writes nothing of the
// caller's but the error. Returns why the program could not be started.
int startChild(const Spawn& spawn) {
    const posix_spawnattr_t* const attributes = spawn.attributes;
    const int flags = attributes != nullptr ? attributes->__flags : 0;
    long result;
    if (flags & POSIX_SPAWN_SETSID) {
        result = syscall3(112 /* setsid */);
        if (failed(result)) return static_cast<int>(-result);
    }
    // The caller's handlers would run its code on its memory here once the
    // signals are let through before the exec.
    const unsigned long toDefault = flags & POSIX_SPAWN_SETSIGDEF ? attributes->__sd.__val[0] : 0;
    for (int sig = 1; sig <= 64; ++sig) {
        KernelSignalAction action;
        exchangeSignalAction(sig, nullptr, &action);
        if (reinterpret_cast<unsigned long>(action.handler) > 1 || (toDefault >> (sig - 1) & 1)) {
            action.handler = nullptr;  // SIG_DFL
            exchangeSignalAction(sig, &action, nullptr);
        }
    }
    const FileActions* const list = spawn.actions;
    for (int i = 0; list != nullptr && i < list->count; ++i) {
        const FileAction& action = list->actions[i];
        long fd = action.source;
        if (action.path != nullptr) {
            fd = syscall3(2 /* open */, reinterpret_cast<long>(action.path), action.source, list->modes[i]);
            if (failed(fd)) return static_cast<int>(-fd);
        }
        // A dup2 onto itself still clears close-on-exec, as POSIX has it.
        result = fd != action.fd          ? syscall3(33 /* dup2 */, fd, action.fd)
                 : action.path == nullptr ? syscall3(72 /* fcntl */, fd, F_SETFD, 0)
                                          : 0;
        if (failed(result)) return static_cast<int>(-result);
        if (action.path != nullptr && fd != action.fd) syscall3(3 /* close */, fd);
    }
    changeSignalMask(SIG_SETMASK,
                     flags & POSIX_SPAWN_SETSIGMASK ? &attributes->__ss
                                                    : reinterpret_cast<const sigset_t*>(&spawn.callersMask),
                     nullptr);

    // Each directory of the path in turn, an empty one being the current
    // directory, or the name as it stands if it has a '/'.
    const char* const file = spawn.file;
    const char* directory = spawn.searchPath != nullptr ? spawn.searchPath : "/bin:/usr/bin";
    unsigned long length = 0;
    while (file[length] != 0)
        if (file[length++] == '/') directory = "";
    if (length == 0) return ENOENT;
    char name[4096];
    bool denied = false;
    for (;;) {
        const char* end = directory;
        while (*end != 0 && *end != ':') ++end;
        const unsigned long directoryLength = static_cast<unsigned long>(end - directory);
        result = -ENAMETOOLONG;
        if (directoryLength + length + 2 <= sizeof name) {
            char* to = name;
            while (directory != end) *to++ = *directory++;
            if (directoryLength != 0) *to++ = '/';
            for (unsigned long i = 0; i <= length; ++i) to[i] = file[i];
            result = exec(name, spawn.argv, spawn.envp);
        }
        // Not there, not a directory, not allowed: the next is tried.
        if (result == -EACCES)
            denied = true;
        else if (result != -ENOENT && result != -ENOTDIR)
            return static_cast<int>(-result);
        if (*end == 0) return denied ? EACCES : static_cast<int>(-result);
        directory = end + 1;
    }
}

// Runs on the stack below the caller's, and ends without returning to it.
[[noreturn, gnu::noinline, gnu::used]] void runChild(Spawn* spawn) {
    spawn->error = startChild(*spawn);
    syscall3(231 /* exit_group */, 127);
    __builtin_unreachable();
}

}  // namespace

int initFileActions(posix_spawn_file_actions_t* actions) {
    reinterpret_cast<FileActions*>(actions)->count = 0;
    return 0;
}

int addDup2Action(posix_spawn_file_actions_t* actions, int fd, int newFd) {
    return add(actions, nullptr, newFd, fd, 0);
}

int addOpenAction(posix_spawn_file_actions_t* actions, int fd, const char* path, int flags, unsigned mode) {
    return add(actions, path, fd, flags, mode);
}

int initSpawnAttributes(posix_spawnattr_t* attributes) {
    attributes->__flags = 0;
    return 0;
}

int setSpawnFlags(posix_spawnattr_t* attributes, short flags) {
    if (flags & ~(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_USEVFORK | POSIX_SPAWN_SETSID))
        return EINVAL;
    attributes->__flags = flags;
    return 0;
}

int setSpawnSignalMask(posix_spawnattr_t* attributes, const sigset_t* mask) {
    attributes->__ss.__val[0] = mask->__val[0];
    return 0;
}

int setSpawnSignalDefaults(posix_spawnattr_t* attributes, const sigset_t* signals) {
    attributes->__sd.__val[0] = signals->__val[0];
    return 0;
}

int spawn(int* pid, const char* file, const posix_spawn_file_actions_t* actions,
          const posix_spawnattr_t* attributes, char* const argv[], char* const envp[], const char* searchPath) {
    Spawn spawn{file, reinterpret_cast<const FileActions*>(actions), attributes, argv, envp, searchPath, 0, 0};
    // No handler of the caller's runs in the child before it has put them
    // away, nor interrupts the wait below.
    const unsigned long all = ~0UL;
    changeSignalMask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(&all),
                     reinterpret_cast<sigset_t*>(&spawn.callersMask));
    // vfork: the child shares this memory and runs on this stack, below what
    // this function may keep under its stack pointer; this goes on once the
    // child has exec'd or ended. The child's code is all in runChild, where
    // the compiler knows which stack it is on.
    long child;
    __asm__ volatile("syscall\n\t"
                     "test %%rax, %%rax\n\t"
                     "jnz 1f\n\t"
                     "add $-128, %%rsp\n\t"
                     "and $-16, %%rsp\n\t"
                     "call %P2\n"
                     "1:"
                     : "=a"(child)
                     : "a"(58 /* vfork */), "i"(runChild), "D"(&spawn)
                     : "rcx", "r11", "memory");
    int error = spawn.error;
    if (failed(child))
        error = static_cast<int>(-child);
    else if (error != 0)
        waitForChild(static_cast<int>(child), nullptr, 0);
    else if (pid != nullptr)
        *pid = static_cast<int>(child);
    changeSignalMask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(&spawn.callersMask), nullptr);
    return error;
}

}  // namespace libc
