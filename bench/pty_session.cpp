/*
 * Runs a program on a pseudo-terminal, recording its output and the keys sent to it with their
 * times. start comes first; then keys are sent with press or type, awaitFrame waits for the
 * answer, and finish ends the program and returns its exit status and CPU time. Output is read in
 * readOnce alone, which keeps the recording, the screen model and the tail of the frame in step.
 */
#include "bench/pty_session.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace bench {

// The model takes its size from options_, as the parameter has been moved from; options_ must
// therefore be declared before model_.
PtySession::PtySession(SessionOptions options)
    : options_(std::move(options)), model_(options_.rows, options_.cols) {}

// A program that finish has not collected is killed and reaped here, so that no zombie stays
// behind.
PtySession::~PtySession() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

void PtySession::start() {
    // The program gets this list and the caller's additions only; execve passes on nothing else
    // from the bench's own environment.
    std::vector<std::string> env = {"TERM=" + options_.term, "LANG=C.UTF-8", "LC_ALL=C.UTF-8",
                                    "PATH=/usr/bin:/bin", "HOME=/tmp", "LESSHISTFILE=-"};
    env.insert(env.end(), options_.env.begin(), options_.env.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in options_ and env, which must stay unchanged until
    // execve. A null pointer ends each list.
    for (std::string& a : options_.argv) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(options_.rows);
    size.ws_col = static_cast<unsigned short>(options_.cols);
    // Taken before the fork, so the time to the first frame includes creating the process.
    recording_.started = nowNanos();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
        if (options_.cpu >= 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(options_.cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
        }
        // execve returns only on failure. stderr is the pseudo-terminal by then, so the message
        // arrives as recorded output. _exit keeps the child from running the exit handlers and
        // flushing the buffers it inherited.
        execve(argv[0], argv.data(), envp.data());
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
}

// True means that bytes arrived. False means a timeout or the end of output, which callers tell
// apart by outputEnded_.
bool PtySession::readOnce(Nanos timeout) {
    if (outputEnded_) return false;
    pollfd p{master_, POLLIN, 0};
    // Rounded up to whole milliseconds: 1 ns becomes 1 ms, where rounding down would give 0 and
    // make a waiting caller spin.
    int ms = timeout <= 0 ? 0 : static_cast<int>((timeout + 999999) / 1000000);
    int ready = poll(&p, 1, ms);
    if (ready <= 0) return false;
    char buffer[65536];
    ssize_t n = read(master_, buffer, sizeof buffer);
    Nanos at = nowNanos();
    if (n <= 0) {
        outputEnded_ = true;  // EIO: the program and everything it started have closed the terminal
        return false;
    }
    recording_.chunks.push_back({at, std::string(buffer, static_cast<std::size_t>(n))});
    frameTail_.append(buffer, static_cast<std::size_t>(n));
    // The tail lets awaitFrame recognise an ending that was split over two reads. A frameEnd of
    // more than 256 bytes could not match.
    if (frameTail_.size() > 256) frameTail_.erase(0, frameTail_.size() - 256);
    model_.feed(buffer, static_cast<std::size_t>(n));
    std::string replies = model_.takeReplies();
    // Answered at once, since the program may be waiting for the reply before it draws on.
    if (!replies.empty()) writeAll(replies);
    return true;
}

// Waits up to firstByteTimeout for the first output, counted from the last key or the start, then
// until the output has paused for `quiet`. A negative `quiet` selects the one in the options.
// False means that nothing came.
bool PtySession::awaitFrame(Nanos quiet) {
    if (quiet < 0) quiet = options_.quiet;
    Nanos from = recording_.keys.empty() ? recording_.started : recording_.keys.back();
    Nanos lastByte = -1;
    for (;;) {
        Nanos now = nowNanos();
        Nanos deadline = lastByte < 0 ? from + options_.firstByteTimeout : lastByte + quiet;
        if (readOnce(deadline - now)) {
            lastByte = recording_.chunks.back().at;
            continue;
        }
        if (outputEnded_) return lastByte >= 0;
        if (nowNanos() < deadline) continue;  // poll woke early
        if (lastByte < 0) return false;
        const std::string& end = options_.frameEnd;
        // A pause without the expected ending may lie in the middle of a frame, so reading goes
        // on, but for no longer than firstByteTimeout after the last byte.
        bool complete = end.empty() || (frameTail_.size() >= end.size() &&
                                        frameTail_.compare(frameTail_.size() - end.size(), end.size(), end) == 0);
        if (complete || nowNanos() - lastByte > options_.firstByteTimeout) return true;
    }
}

void PtySession::writeAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void PtySession::press(Key key) { type(model_.keyBytes(key)); }

void PtySession::type(const std::string& bytes) {
    // Cleared so that the ending of the previous frame cannot pass for that of the next. The time
    // is taken before the write, so the delay measured includes it.
    frameTail_.clear();
    recording_.keys.push_back(nowNanos());
    writeAll(bytes);
}

// Silence does not end this early; only the end of the output does.
void PtySession::drain(Nanos duration) {
    Nanos until = nowNanos() + duration;
    for (Nanos now = nowNanos(); now < until; now = nowNanos()) {
        if (!readOnce(until - now) && outputEnded_) return;
    }
}

// Sums both kinds of switch over the threads alive now. It needs the process to exist, so call it
// before finish; -1 means that the task directory could not be opened.
long PtySession::contextSwitches() const {
    long total = 0;
    std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return -1;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                total += std::atol(line.c_str() + line.find(':') + 1);
            }
        }
    }
    closedir(dir);
    return total;
}

long PtySession::peakRssKb() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        // VmHWM is the peak resident size in kB; 6 is the length of the prefix, and atol skips the
        // blanks after it.
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

ExitInfo PtySession::finish(const std::string& quitBytes, Nanos timeout) {
    ExitInfo info;
    if (pid_ <= 0) return info;
    if (!quitBytes.empty()) type(quitBytes);
    Nanos until = nowNanos() + timeout;
    int status = 0;
    rusage usage{};
    pid_t done = 0;
    while (done == 0) {
        done = wait4(pid_, &status, WNOHANG, &usage);
        if (done != 0) break;
        if (nowNanos() > until) {
            kill(pid_, SIGKILL);
            done = wait4(pid_, &status, 0, &usage);
            break;
        }
        // Reading goes on during the wait, because a program blocked on a full terminal buffer
        // would never exit. Once the output has ended readOnce returns immediately, and the sleep
        // keeps the loop from spinning.
        if (!readOnce(millis(2)) && outputEnded_) usleep(500);
    }
    // Collects what the program wrote just before it exited.
    while (readOnce(0)) {
    }
    // The process is reaped and its number may be reused, so the destructor must not signal it.
    pid_ = -1;
    info.exited = WIFEXITED(status);
    info.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    info.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return info;
}

}  // namespace bench
