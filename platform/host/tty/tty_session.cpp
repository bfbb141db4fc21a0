#include "platform/host/tty/tty_session.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/tty/window_title.hpp"

namespace terminal {

namespace {

// Clicks, then any motion, in SGR form; a terminal without 1003 still reports clicks.
constexpr const char* MOUSE_ON = "\x1b[?1000;1003;1006h";
constexpr const char* MOUSE_OFF = "\x1b[?1006;1003;1000l";

// What a signal handler needs to put the terminal back: plain data only,
// since it may run at any moment.
struct Restore {
    volatile sig_atomic_t armed = 0;
    int fd = 0;  // set before armed
    termios saved{};
    char bytes[512] = {};
    std::size_t length = 0;
    // Where the cursor goes last, after what was drawn (no alternate screen):
    // two buffers, so that a handler finds one whole while the other is written.
    char places[2][32] = {};
    std::size_t placeLengths[2] = {};
    volatile sig_atomic_t place = 0;
};
Restore restore;

// What takes the terminal (the modes) while it has not gone out yet: it goes
// ahead of the first frame, in the same write, or ahead of a restore.
struct Opening {
    char bytes[512];
    std::size_t length;
};
Opening opening;

// All of this starts as zeros, so that the program holds no initialised
// writable data (its file then ends with the data made read-only at start).
int wakePipe[2];  // both ends once wakePipeOpen
volatile sig_atomic_t wakePipeOpen = 0;
volatile sig_atomic_t helperToStop = 0;  // a process to stop too, when above 0
volatile sig_atomic_t gotResize = 0, gotSuspend = 0, gotContinue = 0;
// While the loop waits in a read of the terminal, its descriptor plus one.
volatile sig_atomic_t keyReadFdPlusOne = 0;
// The descriptor's flags plus one, when a signal's handler made it non-blocking for that read.
volatile sig_atomic_t flagsBeforeNonBlocking = 0;

constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT,  SIGSEGV,
                                  SIGBUS,  SIGFPE, SIGILL,  SIGABRT};

void writeAll(int fd, const char* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, bytes, n);
        if (done < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
}

void restoreNow() {
    if (!restore.armed) return;
    restore.armed = 0;
    writeAll(restore.fd, opening.bytes, opening.length);
    opening.length = 0;
    writeAll(restore.fd, restore.bytes, restore.length);
    const int place = restore.place;
    writeAll(restore.fd, restore.places[place], restore.placeLengths[place]);
    tcsetattr(restore.fd, TCSAFLUSH, &restore.saved);
}

void onEndingSignal(int sig) {
    const int saved = errno;
    if (helperToStop > 0) kill(static_cast<pid_t>(helperToStop), SIGTERM);
    restoreNow();
    signal(sig, SIG_DFL);
    errno = saved;
    raise(sig);  // delivered with its own meaning once this handler returns
}

void wake() {
    const int saved = errno;
    if (wakePipeOpen) {
        const char byte = 0;
        (void)!::write(wakePipe[1], &byte, 1);
    }
    errno = saved;
}

// A read that waits for keys (or is about to) must return for the news: the
// terminal made non-blocking, it returns at once with nothing, or with the
// bytes it had already read.
void endKeyRead() {
    const int fd = keyReadFdPlusOne - 1;
    if (fd < 0 || flagsBeforeNonBlocking != 0) return;
    const int saved = errno;
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0) flagsBeforeNonBlocking = flags + 1;
    errno = saved;
}

void onNewsSignal(int sig) {
    if (sig == SIGWINCH) gotResize = 1;
    if (sig == SIGTSTP) gotSuspend = 1;
    if (sig == SIGCONT) gotContinue = 1;
    endKeyRead();
    wake();
}

void install(int sig, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

void installHandlers() {
    if (!wakePipeOpen && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) == 0) wakePipeOpen = 1;
    for (int sig : ENDING_SIGNALS) install(sig, onEndingSignal);
    install(SIGWINCH, onNewsSignal);
    install(SIGTSTP, onNewsSignal);
    install(SIGCONT, onNewsSignal);
    signal(SIGPIPE, SIG_IGN);  // a closed pipe on standard output is a failed write
}

void removeHandlers() {
    for (int sig : ENDING_SIGNALS) signal(sig, SIG_DFL);
    signal(SIGWINCH, SIG_DFL);
    signal(SIGTSTP, SIG_DFL);
    signal(SIGCONT, SIG_DFL);
}

}  // namespace

void stopOnEnding(int pid) { helperToStop = pid; }

TtySession::~TtySession() { end(); }

void TtySession::begin(int fd, const TermCaps& caps, bool keysFromTerminal, bool mouse) {
    fd_ = fd;
    caps_ = caps;
    keysFromTerminal_ = keysFromTerminal;
    mouse_ = mouse && caps.mouse;
    if (tcgetattr(fd_, &saved_) != 0) return;
    suspendByte_ = saved_.c_cc[VSUSP] == _POSIX_VDISABLE ? -1 : saved_.c_cc[VSUSP];
    restore.fd = fd_;
    restore.saved = saved_;
    restore.placeLengths[0] = restore.placeLengths[1] = 0;
    // The whole screen scrolls again. On an alternate screen the cursor may
    // go anywhere, since leaving it brings back the cursor saved on entering
    // (a save here would replace one that entering made by ESC 7). Without
    // one, the cursor stays where it was, or goes where placeCursorAtEnd says.
    std::string back = mouse_ ? MOUSE_OFF : "";
    back += alternateScreen() ? "\x1b[r" : "\x1b" "7\x1b[r\x1b" "8";
    back += "\x1b[0m" + caps_.keypadOff + caps_.cursorShow + caps_.leaveScreen;
    if (ownCursorSave()) back += "\x1b" "8";
    if (back.size() > sizeof restore.bytes) back.resize(sizeof restore.bytes);
    std::memcpy(restore.bytes, back.data(), back.size());
    restore.length = back.size();
    installHandlers();
    applyModes();
}

// Puts `bytes` ahead of the rest of what every ending writes, once.
void TtySession::endWith(const char* bytes) {
    const std::size_t n = std::strlen(bytes);
    if (restore.length >= n && std::memcmp(restore.bytes, bytes, n) == 0) return;
    if (restore.length + n > sizeof restore.bytes) return;
    std::memmove(restore.bytes + n, restore.bytes, restore.length);
    std::memcpy(restore.bytes, bytes, n);
    restore.length += n;
}

// The terminal's own style comes back with DECSCUSR 0.
void TtySession::cursorStyleChanged() { endWith("\x1b[0 q"); }

void TtySession::setTitle(const std::string& bytes, std::string& out) {
    if (!active_ || !caps_.title) return;
    if (title_.empty() && !screenKeepsTitle()) {
        out += PUSH_TITLE;
        endWith(POP_TITLE);
    }
    title_ = bytes;
    out += title_;
}

bool TtySession::screenKeepsTitle() const {
    // Entering the alternate screen pushes the titles and leaving pops them (xterm's terminfo).
    return caps_.enterScreen.find("\x1b[22;") != std::string::npos &&
           caps_.leaveScreen.find("\x1b[23;") != std::string::npos;
}

bool TtySession::alternateScreen() const { return !caps_.enterScreen.empty(); }

bool TtySession::ownCursorSave() const {
    // Leaving the alternate screen puts the cursor back by DECRC or by mode
    // 1049; an entry that does neither gets a save and restore of ours.
    const std::string& leave = caps_.leaveScreen;
    return alternateScreen() && leave.find("\x1b" "8") == std::string::npos &&
           leave.find("\x1b[?1049l") == std::string::npos;
}

void TtySession::placeCursorAtEnd(int row, int rows) {
    if (alternateScreen()) return;
    char place[32];
    // On the line below the screen's last, the whole screen scrolls up by one for it.
    const int n = row < rows ? std::snprintf(place, sizeof place, "\x1b[%d;1H\x1b[J", row + 1)
                             : std::snprintf(place, sizeof place, "\x1b[%d;1H\r\n\x1b[K", rows);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof place) return;
    const int next = 1 - restore.place;
    std::memcpy(restore.places[next], place, static_cast<std::size_t>(n));
    restore.placeLengths[next] = static_cast<std::size_t>(n);
    restore.place = next;
}

void TtySession::applyModes() {
    termios raw = saved_;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    // Ctrl-C reaches the emulated keyboard as 03h (DOS's break); only when
    // the keys come from elsewhere does the terminal's interrupt key act.
    if (keysFromTerminal_) raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSAFLUSH, &raw);
    // No SGR reset here: the first frame after this starts with one.
    std::string on = (ownCursorSave() ? "\x1b" "7" : "") + caps_.enterScreen + caps_.keypadOn + caps_.cursorHide;
    if (mouse_) on += MOUSE_ON;
    // Back from a stop, whose restore took the window's own title back.
    if (!title_.empty()) on += (screenKeepsTitle() ? "" : PUSH_TITLE) + title_;
    if (opening.length + on.size() <= sizeof opening.bytes) {
        std::memcpy(opening.bytes + opening.length, on.data(), on.size());
        opening.length += on.size();
    } else {
        write(on);
    }
    restore.armed = 1;
    active_ = true;
}

void TtySession::end() {
    if (!active_) return;
    active_ = false;
    restoreNow();
    removeHandlers();
}

void TtySession::suspend() {
    if (!active_) return;
    restoreNow();
    // SIGSTOP, since a stop signal of the terminal's kind is dropped when no
    // job-control shell is there to continue the process.
    raise(SIGSTOP);  // stops here until the process is continued
    gotContinue = 0;  // this continuation is dealt with here
    applyModes();
}

void TtySession::retake() {
    if (active_) applyModes();
}

void TtySession::size(int& rows, int& cols) const {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
        return;
    }
    rows = 25;
    cols = 80;
}

void TtySession::write(const std::string& bytes) const {
    if (opening.length == 0) {
        writeAll(fd_, bytes.data(), bytes.size());
        return;
    }
    std::string all(opening.bytes, opening.length);
    all += bytes;
    opening.length = 0;
    writeAll(fd_, all.data(), all.size());
}

int TtySession::wakeFd() const { return wakePipeOpen ? wakePipe[0] : -1; }

bool TtySession::newsWaiting() const { return gotResize != 0 || gotSuspend != 0 || gotContinue != 0; }

ssize_t TtySession::readKeys(std::uint8_t* into, std::size_t size) {
    // Marked before the news is asked for: a signal after the question finds
    // the mark and ends the read.
    keyReadFdPlusOne = fd_ + 1;
    ssize_t got = -1;
    if (!newsWaiting()) {
        got = ::read(fd_, into, size);
        // A read the signal broke off is news, not input; one that fails, a terminal gone.
        if (got < 0 && errno != EINTR && errno != EAGAIN) got = 0;
    }
    keyReadFdPlusOne = 0;
    if (flagsBeforeNonBlocking != 0) {
        fcntl(fd_, F_SETFL, flagsBeforeNonBlocking - 1);
        flagsBeforeNonBlocking = 0;
    }
    return got;
}

SignalNews TtySession::takeSignalNews() {
    char drain[64];
    while (wakePipeOpen && ::read(wakePipe[0], drain, sizeof drain) > 0) {
    }
    SignalNews news;
    news.resized = gotResize != 0;
    news.suspend = gotSuspend != 0;
    news.continued = gotContinue != 0;
    gotResize = 0;
    gotSuspend = 0;
    gotContinue = 0;
    return news;
}

}  // namespace terminal
