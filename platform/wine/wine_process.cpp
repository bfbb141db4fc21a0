/*
 * Finds Wine on PATH and runs it in a pseudo-terminal. The parent makes the terminal and sets its
 * size, then forks; the child opens the slave side and becomes Wine, while the parent keeps the
 * master side, drains it and waits for the end or the deadline.
 */
#include "platform/wine/wine_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace wine {

namespace {

constexpr int POLL_MILLIS = 100;

[[noreturn]] void startWine(const std::string& slave, const std::string& dir, const std::string& wine,
                            const std::vector<std::string>& args) {
    // A new session makes the child the leader of its own process group, which the kill at the
    // deadline relies on, and lets it take the slave as its controlling terminal.
    setsid();
    const int tty = open(slave.c_str(), O_RDWR);
    if (tty < 0 || chdir(dir.c_str()) != 0) _exit(127);
    ioctl(tty, TIOCSCTTY, 0);
    dup2(tty, 0);
    dup2(tty, 1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 2);
    setenv("WINEDEBUG", "-all", 1);
    std::vector<char*> argv{const_cast<char*>(wine.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(wine.c_str(), argv.data());
    _exit(127);
}

}  // namespace

std::string wineProgram() {
    const char* path = std::getenv("PATH");
    std::string folders = path == nullptr ? "/usr/bin" : path;
    // With "/a:/b" this tries /a/wine, then /b/wine: the last folder has no colon behind it, so
    // its end is the length of the string, and start then passes that length and ends the loop.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/wine";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

bool runInTerminal(const std::string& dir, const std::vector<std::string>& args, int seconds, std::string& error) {
    const std::string wine = wineProgram();
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (wine.empty() || master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        if (master >= 0) close(master);
        error = wine.empty() ? "Wine is not installed" : "cannot make a terminal for Wine";
        return false;
    }
    const std::string slave = ptsname(master);
    const winsize size{25, 80, 0, 0};
    const int slaveFd = open(slave.c_str(), O_RDWR | O_NOCTTY);
    if (slaveFd >= 0) {
        // The size is 25 rows by 80 columns, set before the fork so that Wine finds it when it
        // starts.
        ioctl(slaveFd, TIOCSWINSZ, &size);
        close(slaveFd);
    }
    const pid_t child = fork();
    if (child < 0) {
        close(master);
        error = "cannot start Wine";
        return false;
    }
    if (child == 0) startWine(slave, dir, wine, args);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    bool ended = false;
    char drain[4096];
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        // Reading is needed although the bytes are dropped: a full terminal buffer would block
        // Wine's writes until the deadline.
        if (poll(&p, 1, POLL_MILLIS) > 0 && (p.revents & POLLIN) != 0) {
            const ssize_t drawn = read(master, drain, sizeof drain);  // what Wine draws: nobody looks
            (void)drawn;
        }
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    if (!ended) {
        // The negative number kills the child's whole process group; the waitpid after it reaps
        // the child.
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
        error = "Wine did not end within " + std::to_string(seconds) + " seconds";
    }
    close(master);
    return ended;
}

}  // namespace wine
