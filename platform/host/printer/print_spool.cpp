#include "platform/host/printer/print_spool.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace printer {

namespace {

// Writes to a pipe whose reader has gone, without the SIGPIPE that would end
// the whole program: the signal is held back for the write and a SIGPIPE it
// raised is taken off again, so only EPIPE tells of it.
ssize_t writeWithoutSigpipe(int fd, const std::uint8_t* bytes, std::size_t n) {
    sigset_t pipeOnly, old, pending;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    ssize_t done;
    do {
        done = ::write(fd, bytes, n);
    } while (done < 0 && errno == EINTR);
    const int error = errno;
    // A write cut short by the reader's going also raises the signal, though
    // it reports the bytes it stored.
    sigpending(&pending);
    if (!alreadyPending && sigismember(&pending, SIGPIPE) == 1) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return done;
}

// How long lp may take to reach its scheduler before the job counts as taken.
constexpr int ACCEPTANCE_WAIT_MS = 10000;
constexpr int ACCEPTANCE_POLL_MS = 5;

std::string describeExit(int status) {
    if (WIFEXITED(status)) return "lp exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "lp was ended by signal " + std::to_string(WTERMSIG(status));
    return "lp ended abnormally";
}

}  // namespace

PrintSpool::PrintSpool(std::string command) : command_(std::move(command)) {}

PrintSpool::~PrintSpool() {
    if (child_ > 0) finishJob();
}

bool PrintSpool::startJob() {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        lastError_ = std::string("cannot make a pipe for lp: ") + std::strerror(errno);
        failed_ = true;
        return false;
    }
    complaint_ = ::memfd_create("lp-stderr", MFD_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    // lp's "request id is ..." would land on the viewer's screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (complaint_ >= 0)
        posix_spawn_file_actions_adddup2(&actions, complaint_, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // lp runs in a session of its own: the terminal's Ctrl-C is not for it,
    // and with no controlling terminal it cannot stop to ask for a password.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    // The job is text: said so, the spool does not guess its type from its
    // first bytes (a line of "%!PS" would make it a PostScript program).
    char formatOption[] = "-o";
    char textFormat[] = "document-format=text/plain";
    char* const argv[] = {command_.data(), formatOption, textFormat, nullptr};
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, command_.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeEnds[0]);
    if (error != 0) {
        ::close(pipeEnds[1]);
        if (complaint_ >= 0) ::close(complaint_);
        complaint_ = -1;
        lastError_ = error == ENOENT ? "no " + command_ + " command on this machine (install cups-client)"
                                     : "cannot start " + command_ + ": " + std::strerror(error);
        failed_ = true;
        return false;
    }
    child_ = pid;
    input_ = pipeEnds[1];
    childExit_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    accepted_ = false;
    piped_ = 0;
    lastError_.clear();
    return true;
}

// lp reads its input only once the scheduler has taken the job, and refuses
// a job (no destination, no such printer, no scheduler) by ending before it
// reads. A short document fits the pipe before then, so the first bytes wait
// for one or the other: a refusal then fails the write as it happens.
bool PrintSpool::awaitAcceptance() {
    for (int waited = 0; waited < ACCEPTANCE_WAIT_MS; waited += ACCEPTANCE_POLL_MS) {
        int unread = 0;
        if (::ioctl(input_, FIONREAD, &unread) == 0 && static_cast<std::size_t>(unread) < piped_) break;
        pollfd exited{childExit_, POLLIN, 0};
        const int ready = childExit_ >= 0 ? ::poll(&exited, 1, ACCEPTANCE_POLL_MS)
                                          : ::poll(nullptr, 0, ACCEPTANCE_POLL_MS);
        int status = 0;
        if ((ready > 0 || childExit_ < 0) && ::waitpid(child_, &status, WNOHANG) == child_) {
            child_ = -1;
            closeJobFiles();
            if (lastError_.empty())
                lastError_ = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? command_ + " ended without taking the job"
                                                                          : describeExit(status);
            failed_ = true;
            return false;
        }
    }
    accepted_ = true;
    return true;
}

bool PrintSpool::write(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) {
    written = 0;
    if (failed_) return false;
    if (n == 0) return true;  // no job for nothing
    if (child_ <= 0 && !startJob()) return false;
    while (written < n) {
        const ssize_t done = writeWithoutSigpipe(input_, bytes + written, n - written);
        if (done <= 0) {
            const int error = errno;
            failed_ = true;
            reapChild();
            if (lastError_.empty())
                lastError_ = error == EPIPE ? command_ + " stopped reading the job"
                                            : std::string("cannot write to lp: ") + std::strerror(error);
            return false;
        }
        written = static_cast<std::uint16_t>(written + done);
        piped_ += static_cast<std::size_t>(done);
    }
    return accepted_ || awaitAcceptance();
}

bool PrintSpool::finishJob() {
    if (failed_) {
        failed_ = false;
        return false;
    }
    if (child_ <= 0) return true;
    return reapChild();
}

void PrintSpool::cancelJob() {
    if (child_ > 0) ::kill(child_, SIGTERM);
    if (child_ > 0) reapChild();
    failed_ = false;
}

// Closes lp's input, waits for it to end and tells whether it succeeded.
bool PrintSpool::reapChild() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(child_, &status, 0);
    } while (got < 0 && errno == EINTR);
    child_ = -1;
    closeJobFiles();
    if (got < 0) {
        lastError_ = std::string("lost track of lp: ") + std::strerror(errno);
        return false;
    }
    const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!succeeded && lastError_.empty()) lastError_ = describeExit(status);
    if (succeeded) lastError_.clear();
    return succeeded;
}

// Closes what the job held open; lastError_ becomes the first line lp wrote
// to its standard error, if any.
void PrintSpool::closeJobFiles() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    if (childExit_ >= 0) ::close(childExit_);
    childExit_ = -1;
    if (complaint_ < 0) return;
    char text[512];
    const ssize_t got = ::pread(complaint_, text, sizeof text - 1, 0);
    ::close(complaint_);
    complaint_ = -1;
    lastError_.clear();
    if (got <= 0) return;
    std::string line(text, static_cast<std::size_t>(got));
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lastError_ = line;
}

}  // namespace printer
