// The viewer program's own signals, jumps and spawning, inside a glibc
// program: against glibc where it does the same job, against what the kernel
// shows (/proc, wait statuses) otherwise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "viewer_program/libc/signals.hpp"
#include "viewer_program/libc/spawn.hpp"

namespace {

// Sums the numbers of the signals caught instead of counting them, so one comparison checks both
// how many came and which: two SIGUSR1, signal 10, leave 20. It is volatile because the handler
// changes it behind the compiler's back. Each test that checks it sets it to 0 before a signal is
// due.
volatile sig_atomic_t caught = 0;
void count(int sig) { caught = caught + sig; }

// The mask is left empty, so while the handler runs nothing more is blocked than the signal being
// handled.
struct sigaction handlerAction(void (*handler)(int), int flags) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    return action;
}

TEST(Signals, CaughtFromRaiseAndTheProgramGoesOn) {
    const struct sigaction action = handlerAction(count, SA_RESTART);
    struct sigaction old{};
    ASSERT_EQ(libc::changeSignalAction(SIGUSR1, &action, &old), 0);
    // Holds only if no earlier test left an action behind, which is why the tests put SIG_DFL back
    // at their end.
    EXPECT_EQ(old.sa_handler, SIG_DFL);
    caught = 0;
    // Callee-saved values across the handler's return through the restorer.
    volatile long kept = 12345;
    ASSERT_EQ(libc::raiseSignal(SIGUSR1), 0);
    // The second raise checks the way back from the first. A signal is blocked while its handler
    // runs, and the return through the kernel unblocks it; if that failed, this one would stay
    // pending and `caught` would stop at 10.
    ASSERT_EQ(libc::raiseSignal(SIGUSR1), 0);
    EXPECT_EQ(caught, 2 * SIGUSR1);
    EXPECT_EQ(kept, 12345);

    // Read back by both: the same handler, flags and mask.
    struct sigaction ours{}, glibcs{};
    ASSERT_EQ(libc::changeSignalAction(SIGUSR1, nullptr, &ours), 0);
    ASSERT_EQ(sigaction(SIGUSR1, nullptr, &glibcs), 0);
    EXPECT_EQ(ours.sa_handler, count);
    EXPECT_EQ(ours.sa_flags, glibcs.sa_flags);
    // The first word holds signals 1 to 64, which is all that the kernel's mask has on x86-64. The
    // rest of sigset_t exists in the C library's type alone.
    EXPECT_EQ(ours.sa_mask.__val[0], glibcs.sa_mask.__val[0]);
    EXPECT_NE(ours.sa_flags & SA_RESTART, 0);
    // Failures come back as a negated error number, not as -1 with errno. SIGKILL's action may not
    // be changed, and 65 is one past the last signal.
    EXPECT_EQ(libc::changeSignalAction(SIGKILL, &action, nullptr), -EINVAL);
    EXPECT_EQ(libc::changeSignalAction(65, &action, nullptr), -EINVAL);
    signal(SIGUSR1, SIG_DFL);
}

TEST(Signals, SignalInstallsAsGlibcs) {
    // glibc's signal, read back, against ours.
    struct sigaction glibcs{}, ours{};
    ASSERT_NE(signal(SIGUSR2, count), SIG_ERR);
    ASSERT_EQ(sigaction(SIGUSR2, nullptr, &glibcs), 0);
    // Back to the default, so that ours starts from the same state as glibc's did and has SIG_DFL
    // to report as the handler it replaced.
    signal(SIGUSR2, SIG_DFL);
    // One long carries both kinds of result: the handler that was installed before, SIG_DFL being
    // 0, or a negated error number.
    EXPECT_EQ(libc::setSignalHandler(SIGUSR2, count), reinterpret_cast<long>(SIG_DFL));
    ASSERT_EQ(sigaction(SIGUSR2, nullptr, &ours), 0);
    EXPECT_EQ(ours.sa_flags, glibcs.sa_flags);
    EXPECT_EQ(ours.sa_mask.__val[0], glibcs.sa_mask.__val[0]);
    caught = 0;
    raise(SIGUSR2);
    raise(SIGUSR2);  // still installed
    EXPECT_EQ(caught, 2 * SIGUSR2);
    EXPECT_EQ(libc::setSignalHandler(SIGUSR2, SIG_DFL), reinterpret_cast<long>(count));
    for (int bad : {0, 65, -1}) EXPECT_EQ(libc::setSignalHandler(bad, SIG_IGN), -EINVAL) << bad;
    // SIG_ERR is the value that reports a failure, so it is refused as a handler.
    EXPECT_EQ(libc::setSignalHandler(SIGUSR2, SIG_ERR), -EINVAL);
    EXPECT_EQ(libc::setSignalHandler(SIGKILL, SIG_IGN), -EINVAL);
}

// A read of an empty pipe, interrupted by a signal from another thread: with
// SA_RESTART it goes on to the byte written after, without it fails EINTR.
ssize_t interruptedRead(int flags) {
    const struct sigaction action = handlerAction(count, flags);
    EXPECT_EQ(libc::changeSignalAction(SIGUSR1, &action, nullptr), 0);
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // Lives on the reader's stack while the other thread uses it, so the join has to come before
    // this function returns.
    struct Other {
        pthread_t reader;
        int fd;
    } other{pthread_self(), ends[1]};
    pthread_t thread;
    pthread_create(
        &thread, nullptr,
        [](void* p) -> void* {
            auto* o = static_cast<Other*>(p);
            // The first 30 ms let the main thread clear `caught` and block in read; the next 30 ms
            // let the signal interrupt that read while the pipe is still empty. If the byte came
            // first, read would return 1 whatever the flags.
            usleep(30000);
            // Aimed at the reading thread. A signal sent to the whole process could be taken by
            // this one and leave the read undisturbed.
            pthread_kill(o->reader, SIGUSR1);
            usleep(30000);
            (void)!write(o->fd, "x", 1);
            return nullptr;
        },
        &other);
    caught = 0;
    char byte;
    const ssize_t got = read(ends[0], &byte, 1);
    // Kept aside because the join, the closes and the checks below may change errno, and the
    // caller looks at it after the return.
    const int error = errno;
    // Joined before the pipe is closed: without SA_RESTART the read has already given up when the
    // other thread writes, and that write still needs an open pipe.
    pthread_join(thread, nullptr);
    close(ends[0]);
    close(ends[1]);
    signal(SIGUSR1, SIG_DFL);
    EXPECT_EQ(caught, SIGUSR1);
    errno = error;
    return got;
}

TEST(Signals, RestartOrNotOnAnInterruptedRead) {
    EXPECT_EQ(interruptedRead(SA_RESTART), 1);
    EXPECT_EQ(interruptedRead(0), -1);
    // Reads the errno that the second call put back just before it returned.
    EXPECT_EQ(errno, EINTR);
}

TEST(Signals, SetOperationsAsGlibcs) {
    sigset_t ours, glibcs;
    // Both sets start from the same nonzero bytes, so a byte that one of the two functions leaves
    // alone and the other writes shows in the comparison of the whole set.
    std::memset(&ours, 0xAA, sizeof ours);
    std::memset(&glibcs, 0xAA, sizeof glibcs);
    EXPECT_EQ(libc::fillSignalSet(&ours), sigfillset(&glibcs));
    EXPECT_EQ(std::memcmp(&ours, &glibcs, sizeof ours), 0);
    EXPECT_EQ(libc::emptySignalSet(&ours), sigemptyset(&glibcs));
    EXPECT_EQ(std::memcmp(&ours, &glibcs, sizeof ours), 0);
    // The numbers sit around the edges: below the first signal, the end of a 32-bit half, the
    // kernel's last signal 64, and 1024, the number of bits in sigset_t. 32 and 33 are the two
    // that glibc keeps for its own threads.
    for (int sig : {-1, 0, 1, 2, 31, 32, 33, 34, 63, 64, 65, 1023, 1024, 1025}) {
        errno = 0;
        const int glibcAdd = sigaddset(&glibcs, sig);
        const int added = libc::addToSignalSet(&ours, sig);
        // Turns glibc's -1 and errno into the negated form ours returns. errno is read after ours
        // has run, so this also relies on ours leaving it alone.
        EXPECT_EQ(added, glibcAdd == 0 ? 0 : -errno) << sig;
        // Compared after a refused number too: a failed add must leave the set as glibc leaves it.
        EXPECT_EQ(std::memcmp(&ours, &glibcs, sizeof ours), 0) << sig;
        errno = 0;
        const int glibcMember = sigismember(&glibcs, sig);
        EXPECT_EQ(libc::isInSignalSet(&ours, sig), glibcMember >= 0 ? glibcMember : -errno) << sig;
    }
    sigfillset(&glibcs);
    // Ours reads a set that glibc filled, so the two must agree on which bit stands for which
    // signal.
    for (int sig = 1; sig <= 64; ++sig)
        EXPECT_EQ(libc::isInSignalSet(&glibcs, sig), sig != 32 && sig != 33) << sig;
}

TEST(Signals, BlockedPendingWaitedFor) {
    sigset_t usr1, old, pending;
    libc::emptySignalSet(&usr1);
    libc::addToSignalSet(&usr1, SIGUSR1);
    // Blocked before it is raised: SIGUSR1 has its default action here, which would end the test
    // program.
    ASSERT_EQ(libc::changeSignalMask(SIG_BLOCK, &usr1, &old), 0);
    EXPECT_EQ(libc::isInSignalSet(&old, SIGUSR1), 0);
    const timespec now{0, 0};
    // A zero timeout makes the wait a mere look: with nothing pending it returns -EAGAIN at once.
    EXPECT_EQ(libc::waitForSignal(&usr1, nullptr, &now), -EAGAIN);
    ASSERT_EQ(libc::pendingSignals(&pending), 0);
    EXPECT_EQ(libc::isInSignalSet(&pending, SIGUSR1), 0);

    ASSERT_EQ(libc::raiseSignal(SIGUSR1), 0);
    ASSERT_EQ(libc::pendingSignals(&pending), 0);
    EXPECT_EQ(libc::isInSignalSet(&pending, SIGUSR1), 1);
    siginfo_t info{};
    // The wait takes the signal out of the pending set without running any handler. It must come
    // before the old mask is restored, as a SIGUSR1 still pending then would be delivered and end
    // the program.
    EXPECT_EQ(libc::waitForSignal(&usr1, &info, &now), SIGUSR1);
    EXPECT_EQ(info.si_pid, getpid());
    ASSERT_EQ(libc::pendingSignals(&pending), 0);
    EXPECT_EQ(libc::isInSignalSet(&pending, SIGUSR1), 0);

    sigset_t now_blocked;
    // Restores the old mask and gets the one it replaces, which must still have SIGUSR1 in it.
    ASSERT_EQ(libc::changeSignalMask(SIG_SETMASK, &old, &now_blocked), 0);
    EXPECT_EQ(libc::isInSignalSet(&now_blocked, SIGUSR1), 1);
    // 99 is none of SIG_BLOCK, SIG_UNBLOCK and SIG_SETMASK.
    EXPECT_EQ(libc::changeSignalMask(99, &old, nullptr), -EINVAL);
    // Signal 0 sends nothing: the kernel just checks that the process exists and may be signalled.
    EXPECT_EQ(libc::sendSignal(getpid(), 0), 0);
    EXPECT_EQ(libc::sendSignal(getpid(), 65), -EINVAL);
}

// Ends a forked child with libc::abortProcess after `prepare`; its status.
int abortedStatus(void (*prepare)()) {
    // The abort needs a process of its own, since it ends the one that calls it. The child must
    // not come back from abortProcess, or it would go on through the rest of the test as a second
    // copy.
    const pid_t child = fork();
    if (child == 0) {
        // A core size limit of 0 keeps the deliberate aborts from leaving core files.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        prepare();
        libc::abortProcess();
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Returns to where the signal came in, so catching SIGABRT with it does not end the process; the
// abort has to do that after the handler has run.
void returningHandler(int) {}

TEST(Signals, AbortEndsByAbortWhateverTheAction) {
    // SIGABRT by default, ignored, caught and blocked. The last three each keep a plain raise of
    // SIGABRT from ending the process.
    void (*const preparations[])() = {
        [] {},
        [] { signal(SIGABRT, SIG_IGN); },
        [] { signal(SIGABRT, returningHandler); },
        [] {
            sigset_t abortOnly;
            sigemptyset(&abortOnly);
            sigaddset(&abortOnly, SIGABRT);
            sigprocmask(SIG_BLOCK, &abortOnly, nullptr);
        },
    };
    for (auto prepare : preparations) {
        const int status = abortedStatus(prepare);
        // An ordinary exit, or death by some other signal, fails here. The raw status is printed
        // to tell which it was.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
    }
}

// A jump back through several calls, each with a frame of its own.
std::jmp_buf target;
void jumpFrom(int depth, int value);
// Called through a volatile pointer, so the compiler can't see the target and turn the recursion
// into a loop; each depth stays a real call.
void (*volatile deeper)(int, int) = jumpFrom;
// Counts down to 0 and jumps from there. As longJump does not return, no outer call gets past its
// own call of `deeper`: a depth of 5 leaves six frames to be dropped.
void jumpFrom(int depth, int value) {
    if (depth > 0) deeper(depth - 1, value);
    libc::longJump(target, value);
}

// Kept out of line so that setJump is called in a frame of its own, which is still live when the
// jump comes back to it.
[[gnu::noinline]] int jumpThroughCalls(int value) {
    // Volatile because a local changed between setJump and the jump has no certain value
    // afterwards otherwise.
    volatile int calls = 0;
    const int got = libc::setJump(target);
    if (got == 0) {
        calls = calls + 1;
        jumpFrom(5, value);
    }
    // Exactly one pass through the branch above means that setJump returned 0 once and that the
    // count survived the jump. -1000 is none of the values the tests jump with.
    return calls == 1 ? got : -1000;
}

}  // namespace

// Sets every callee-saved register, jumps back to its setJump from a call
// that has cleared them all, and returns the jump's value if each register
// came back, -1000 if not.
extern "C" int jumpKeepsRegisters(__jmp_buf_tag* env, int value);
// Six pushes and 24 bytes, with the return address, make 80, so the stack is 16-byte aligned at
// each call. The arguments are stored because a call may change rdi and rsi: value at 0(%rsp), env
// at 8(%rsp). At label 4 the call, the push and the 64 bytes lower rsp by 80, so they are read at
// 80 and 88. Each register gets a different number, so two swapped ones are noticed too. A nonzero
// eax after libc_set_jump means the jump has come back; nothing follows libc_long_jump because it
// does not return.
__asm__(".text\n"
        "jumpKeepsRegisters:\n"
        "\tpush %rbx\n\tpush %rbp\n\tpush %r12\n\tpush %r13\n\tpush %r14\n\tpush %r15\n"
        "\tsub $24, %rsp\n"
        "\tmov %rdi, 8(%rsp)\n"
        "\tmov %esi, (%rsp)\n"
        "\tmov $0x1111, %ebx\n\tmov $0x2222, %ebp\n\tmov $0x3333, %r12d\n"
        "\tmov $0x4444, %r13d\n\tmov $0x5555, %r14d\n\tmov $0x6666, %r15d\n"
        "\tcall libc_set_jump\n"
        "\ttest %eax, %eax\n"
        "\tjnz 1f\n"
        "\tcall 4f\n"
        "1:\n"
        "\tcmp $0x1111, %rbx\n\tjne 2f\n\tcmp $0x2222, %rbp\n\tjne 2f\n"
        "\tcmp $0x3333, %r12\n\tjne 2f\n\tcmp $0x4444, %r13\n\tjne 2f\n"
        "\tcmp $0x5555, %r14\n\tjne 2f\n\tcmp $0x6666, %r15\n\tjne 2f\n"
        "\tjmp 3f\n"
        "2:\n\tmov $-1000, %eax\n"
        "3:\n"
        "\tadd $24, %rsp\n"
        "\tpop %r15\n\tpop %r14\n\tpop %r13\n\tpop %r12\n\tpop %rbp\n\tpop %rbx\n"
        "\tret\n"
        // The call the jump is made from: a frame of its own, registers cleared.
        "4:\n"
        "\tpush %rbx\n\tsub $64, %rsp\n"
        "\txor %ebx, %ebx\n\txor %ebp, %ebp\n\txor %r12d, %r12d\n"
        "\txor %r13d, %r13d\n\txor %r14d, %r14d\n\txor %r15d, %r15d\n"
        "\tmov 8+8+72(%rsp), %rdi\n"
        "\tmov 8+72(%rsp), %esi\n"
        "\tcall libc_long_jump\n");

namespace {

TEST(Jumps, ReturnTheValueThroughSeveralCalls) {
    // A jump with 0 arrives as 1, since 0 is what setJump returns when called directly. -3 checks
    // that the sign is kept.
    for (int value : {1, 7, -3, 0}) EXPECT_EQ(jumpThroughCalls(value), value == 0 ? 1 : value) << value;
}

TEST(Jumps, KeepTheCallersRegisters) {
    std::jmp_buf env;
    for (int value : {5, 0}) EXPECT_EQ(jumpKeepsRegisters(env, value), value == 0 ? 1 : value) << value;
}

// Spawning: a program's run, what it wrote and its status.
struct Outcome {
    // What spawn returned: 0, or a positive error number as posix_spawn gives, unlike the negated
    // ones of the signal functions.
    int error = 0;
    pid_t pid = 0;
    std::string output;
    // Stays -1 when nothing was spawned and there was no child to wait for.
    int status = -1;
};

// Runs a program with its standard output on a pipe and collects all of it before waiting. Waiting
// first could hang, as a child that fills the pipe blocks until someone reads. `path` is the list
// of directories to search; null leaves that to spawn's default.
Outcome spawnAndRead(const char* file, const std::initializer_list<const char*>& arguments,
                 const posix_spawnattr_t* attributes = nullptr, const char* path = nullptr) {
    int ends[2];
    // Close-on-exec, so the program is left with its copy on descriptor 1 and neither of the
    // pipe's own ends.
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    libc::initFileActions(&actions);
    libc::addDup2Action(&actions, ends[1], 1);
    // All null at first, so up to seven arguments are followed by the null that must end the list.
    char* argv[8] = {};
    int n = 0;
    for (const char* a : arguments) argv[n++] = const_cast<char*>(a);
    Outcome run;
    run.error = libc::spawn(&run.pid, file, &actions, attributes, argv, environ, path);
    // Closed here before reading: while this process holds a writing end, read would never report
    // the end of the output.
    close(ends[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = read(ends[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    if (run.error == 0) waitpid(run.pid, &run.status, 0);
    return run;
}

// Takes one field's value out of the text of /proc/self/status. The newline before the name makes
// it match at the start of a line, so the first line is never found. For "SigBlk", six letters,
// with that newline at 100, the value starts at 108, past newline, name and colon, and runs to the
// next newline. It keeps its leading tab, which std::stoul skips.
std::string statusField(const std::string& status, const char* name) {
    const std::size_t at = status.find(std::string("\n") + name + ":");
    return at == std::string::npos ? "" : status.substr(at + std::strlen(name) + 2, status.find('\n', at + 1) - at - std::strlen(name) - 2);
}

TEST(Spawn, FileActionsInOrder) {
    char errors[] = "/tmp/rt-proc-errXXXXXX";
    // mkstemp is used for the file and its unique name alone; the child opens it again by that
    // name.
    close(mkstemp(errors));
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    ASSERT_EQ(libc::initFileActions(&actions), 0);
    ASSERT_EQ(libc::addDup2Action(&actions, ends[1], 1), 0);
    ASSERT_EQ(libc::addOpenAction(&actions, 2, errors, O_WRONLY | O_TRUNC, 0), 0);
    ASSERT_EQ(libc::addDup2Action(&actions, 2, 7), 0);  // after the open: the file
    // onto itself: no longer close-on-exec
    const int kept = 9;
    // The parent's 9 is close-on-exec, and a plain dup2 of a descriptor onto itself changes
    // nothing. So spawn has to clear the flag itself, or the script's write to 9 would fail.
    ASSERT_EQ(dup3(ends[1], kept, O_CLOEXEC), kept);
    ASSERT_EQ(libc::addDup2Action(&actions, kept, kept), 0);
    // Four actions are in the list by now and it takes no fifth.
    EXPECT_EQ(libc::addDup2Action(&actions, 1, 3), ENOMEM);
    // EBADF although the list is full: the descriptor is judged before the room.
    EXPECT_EQ(libc::addDup2Action(&actions, -1, 3), EBADF);
    EXPECT_EQ(libc::addOpenAction(&actions, -1, "/dev/null", O_RDONLY, 0), EBADF);

    const std::string script = "echo out; echo err >&2; echo seven >&7; echo kept >&" + std::to_string(kept);
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(script.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(libc::spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ, nullptr), 0);
    close(ends[1]);
    // 9 is a second writing end of the same pipe, so it has to be closed too before the read loop
    // can see the end.
    close(kept);
    char buffer[64] = {};
    std::string out;
    ssize_t got;
    while ((got = read(ends[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "out\nkept\n");
    const int fd = open(errors, O_RDONLY);
    got = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    unlink(errors);
    // "seven" follows "err" instead of overwriting it because 7 is a duplicate of 2 and shares its
    // file position.
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "err\nseven\n");
}

TEST(Spawn, EnvironmentIsEnvp) {
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>("echo \"$GIVEN\""), nullptr};
    // Has no PATH, so "sh" can't be found through the environment given to the child.
    char* envp[] = {const_cast<char*>("GIVEN=yes"), nullptr};
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    libc::initFileActions(&actions);
    libc::addDup2Action(&actions, ends[1], 1);
    pid_t pid;
    ASSERT_EQ(libc::spawn(&pid, "sh", &actions, nullptr, argv, envp, nullptr), 0);  // default path
    close(ends[1]);
    char buffer[16] = {};
    // One read will do for the four bytes of "yes\n"; the zeroed buffer supplies the end of the
    // string.
    EXPECT_EQ(read(ends[0], buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "yes\n");
    close(ends[0]);
    waitpid(pid, nullptr, 0);
}

// A path of the test's own: a missing directory, a file where a directory
// should be, one with a tool that may not be run, one with a tool.
TEST(Spawn, PathSearchedAsGlibcs) {
    char top[] = "/tmp/rt-proc-pathXXXXXX";
    ASSERT_NE(mkdtemp(top), nullptr);
    const std::string base = top, denied = base + "/denied", allowed = base + "/allowed", plain = base + "/plain";
    mkdir(denied.c_str(), 0755);
    mkdir(allowed.c_str(), 0755);
    // The chmod makes the mode exact, since the one given to open is reduced by the umask.
    auto writeFile = [](const std::string& name, const char* text, mode_t mode) {
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
        (void)!write(fd, text, std::strlen(text));
        close(fd);
        chmod(name.c_str(), mode);
    };
    writeFile(plain, "", 0644);
    writeFile(denied + "/tool", "#!/bin/sh\necho denied\n", 0644);
    writeFile(allowed + "/tool", "#!/bin/sh\necho allowed\n", 0755);
    // Each directory before the last fails differently: ENOENT, ENOTDIR, then EACCES. The search
    // has to go on past all three to reach the tool that runs.
    const std::string searched = base + "/missing:" + plain + ":" + denied + ":" + allowed;
    // EACCES in the middle is remembered and wins over the ENOTDIR that comes after it.
    const std::string deniedOnly = base + "/missing:" + denied + ":" + plain;
    const std::string missingOnly = base + "/missing:" + plain;
    // `error` is spawn's result, and `output` shows which of the two tools ran, as each prints its
    // own word.
    struct Case {
        const char* file;
        std::string path;
        int error;
        const char* output;
    } cases[] = {
        {"tool", searched, 0, "allowed\n"},
        {"tool", deniedOnly, EACCES, ""},
        {"tool", missingOnly, ENOTDIR, ""},  // the last one's error
        {"tool", ":" + allowed, 0, "allowed\n"},  // not in the current directory
        {"", searched, ENOENT, ""},
    };
    for (const Case& c : cases) {
        const Outcome run = spawnAndRead(c.file, {c.file}, nullptr, c.path.c_str());
        EXPECT_EQ(run.error, c.error) << c.file << " in " << c.path;
        EXPECT_EQ(run.output, c.output) << c.path;
        // glibc's own, with the same PATH.
        setenv("PATH", c.path.c_str(), 1);
        pid_t pid;
        char* argv[] = {const_cast<char*>(c.file), nullptr};
        // Sends the output of glibc's run to /dev/null; its error number is all that is compared.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        // posix_spawnp searches the PATH of the calling process, so the variable is set for each
        // case, while ours gets the path as an argument.
        const int glibcs = posix_spawnp(&pid, c.file, &quiet, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (glibcs == 0) waitpid(pid, nullptr, 0);
        EXPECT_EQ(run.error, glibcs) << c.path;
    }
    // A fixed value, not the one from before the test.
    setenv("PATH", "/usr/bin:/bin", 1);
    // A name with a '/' is not searched for.
    const std::string relative = "allowed/tool";
    // Found although the search path leads nowhere. The script runs under the argv[0] "tool",
    // which has no part in finding the file.
    EXPECT_EQ(spawnAndRead((allowed + "/tool").c_str(), {"tool"}, nullptr, "/nowhere").output, "allowed\n");
    EXPECT_EQ(spawnAndRead(relative.c_str(), {"tool"}, nullptr, allowed.c_str()).error, ENOENT);
    // The files go first, because rmdir removes nothing but empty directories.
    unlink((denied + "/tool").c_str());
    unlink((allowed + "/tool").c_str());
    unlink(plain.c_str());
    rmdir(denied.c_str());
    rmdir(allowed.c_str());
    rmdir(top);
}

TEST(Spawn, NowhereLeavesNoChild) {
    const Outcome run = spawnAndRead("no-such-program-here", {"x"}, nullptr, "/bin:/usr/bin");
    EXPECT_EQ(run.error, ENOENT);
    errno = 0;
    // Without blocking, 0 means that children exist but none has ended, and -1 that there are
    // none. A positive number would be a child the failed spawn had left to be reaped.
    EXPECT_LE(waitpid(-1, nullptr, WNOHANG), 0);
    if (errno != 0) {
        EXPECT_EQ(errno, ECHILD);
    }
    // A failed file action is the result too.
    posix_spawn_file_actions_t actions;
    libc::initFileActions(&actions);
    libc::addOpenAction(&actions, 0, "/no/such/file", O_RDONLY, 0);
    char* argv[] = {const_cast<char*>("true"), nullptr};
    pid_t pid = 0;
    // The open fails in the child, yet its error number comes back as spawn's own result.
    EXPECT_EQ(libc::spawn(&pid, "true", &actions, nullptr, argv, environ, nullptr), ENOENT);
    // ECHILD shows that spawn has already reaped the child that failed.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(Spawn, SignalMaskAndDefaultsSeenByTheChild) {
    // Ignored signals stay ignored across an exec, so without POSIX_SPAWN_SETSIGDEF the child must
    // still show both of these.
    signal(SIGUSR1, SIG_IGN);
    signal(SIGUSR2, SIG_IGN);
    signal(SIGHUP, count);  // handled here: default in the child, as any exec makes it
    sigset_t hup, old;
    sigemptyset(&hup);
    sigaddset(&hup, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &hup, &old);
    const unsigned long bit = 1;
    struct Case {
        short flags;
        // Bits are numbered from signal 1, so signal n is bit n - 1. SIGTERM, 15, and SIGUSR2, 12,
        // together make 0x4800.
        unsigned long blocked, ignoredUsr1;
    } cases[] = {
        {0, bit << (SIGHUP - 1), 1},
        {POSIX_SPAWN_SETSIGMASK, bit << (SIGTERM - 1) | bit << (SIGUSR2 - 1), 1},
        {POSIX_SPAWN_SETSIGDEF, bit << (SIGHUP - 1), 0},
    };
    for (const Case& c : cases) {
        posix_spawnattr_t attributes;
        ASSERT_EQ(libc::initSpawnAttributes(&attributes), 0);
        sigset_t mask, defaults;
        sigemptyset(&mask);
        sigaddset(&mask, SIGTERM);
        sigaddset(&mask, SIGUSR2);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGUSR1);
        libc::setSpawnSignalMask(&attributes, &mask);
        // Both sets are stored in every case, so the flags alone decide which of them takes
        // effect.
        libc::setSpawnSignalDefaults(&attributes, &defaults);
        ASSERT_EQ(libc::setSpawnFlags(&attributes, c.flags), 0);
        const Outcome run = spawnAndRead("cat", {"cat", "/proc/self/status"}, &attributes, "/usr/bin:/bin");
        ASSERT_EQ(run.error, 0);
        // The kernel prints these masks in hexadecimal.
        const unsigned long blocked = std::stoul(statusField(run.output, "SigBlk"), nullptr, 16);
        const unsigned long ignored = std::stoul(statusField(run.output, "SigIgn"), nullptr, 16);
        EXPECT_EQ(blocked, c.blocked) << c.flags;
        EXPECT_EQ(ignored >> (SIGUSR1 - 1) & 1, c.ignoredUsr1) << c.flags;
        EXPECT_EQ(ignored >> (SIGUSR2 - 1) & 1, 1u) << c.flags;
        EXPECT_EQ(ignored >> (SIGHUP - 1) & 1, 0u) << c.flags;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    signal(SIGUSR1, SIG_DFL);
    signal(SIGUSR2, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    posix_spawnattr_t attributes;
    libc::initSpawnAttributes(&attributes);
    // A process group is not among the flags supported; it is refused here and not silently
    // ignored at the spawn.
    EXPECT_EQ(libc::setSpawnFlags(&attributes, POSIX_SPAWN_SETPGROUP), EINVAL);
}

TEST(Spawn, SessionOfItsOwn) {
    for (short flags : {0, POSIX_SPAWN_SETSID}) {
        posix_spawnattr_t attributes;
        libc::initSpawnAttributes(&attributes);
        libc::setSpawnFlags(&attributes, flags);
        const Outcome run = spawnAndRead("cat", {"cat", "/proc/self/stat"}, &attributes, "/usr/bin:/bin");
        ASSERT_EQ(run.error, 0);
        // pid (comm) state ppid pgrp session
        const std::string fields = run.output.substr(run.output.rfind(')') + 2);
        int ppid = 0, group = 0, session = 0;
        ASSERT_EQ(std::sscanf(fields.c_str(), "%*c %d %d %d", &ppid, &group, &session), 3);
        EXPECT_EQ(ppid, getpid());
        // setsid makes the child the leader of a new session and a new group, both numbered by its
        // pid. Without the flag it stays in this process's session and group.
        EXPECT_EQ(session, flags ? run.pid : getsid(0)) << flags;
        EXPECT_EQ(group, flags ? run.pid : getpgrp()) << flags;
    }
}

}  // namespace
