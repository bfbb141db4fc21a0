#include "platform/host/tty/terminal_host.hpp"

#include "platform/pc/viewer_run.hpp"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/printer/print_spool.hpp"
#include "platform/host/terminal/prompt_row.hpp"

namespace terminal {

namespace {

constexpr int ESC_WAIT_MS = 50;  // how long a lone Esc waits for the rest of a sequence
constexpr int ESCAPES_AFTER_END = 64;  // keys from a file: Esc this often, then stop

std::uint64_t monotonicMicros();

// The displayed 80 x 25 cells, as the snapshot and the frame hold them.
static_assert(sizeof(Frame::cells) == sizeof(pc::ScreenSnapshot::cells) &&
              pc::SCREEN_ROWS == PC_ROWS && pc::SCREEN_COLS == PC_COLS);

void takeFrame(const pc::ScreenSnapshot& s, Frame& f) {
    std::memcpy(f.cells, s.cells, sizeof f.cells);
    f.border = s.border & 0x0F;
    f.blink = s.blink;
    f.cursorVisible = s.cursor.visible;
    f.cursorRow = s.cursor.row;
    f.cursorCol = s.cursor.col;
    f.cursorStart = s.cursor.start;
    f.cursorEnd = s.cursor.end;
}

}  // namespace

// The renderer is made for the terminal's size at once, rather than for the
// PC's and then again.
TerminalHost::TerminalHost(const HostSetup& setup, WindowSize size)
    : setup_(setup), renderer_(setup_.caps, size.rows, size.cols), decoder_(setup.caps.flavour, setup.caps.keys),
      files_(".", dosfiles::CopyForm::readable, setup.copyToggles),
      clockStart_(monotonicMicros()) {
    // Room for a whole first frame at once, rather than doubling up to it.
    out_.reserve(8192);
}

TerminalHost::TerminalHost(const HostSetup& setup) : TerminalHost(setup, windowSize(setup.session)) {}

TerminalHost::WindowSize TerminalHost::windowSize(const TtySession* session) {
    WindowSize size;
    if (session != nullptr) session->size(size.rows, size.cols);
    return size;
}

TerminalHost::~TerminalHost() { finish(); }

void TerminalHost::finish() {
    endPrintJob();
    files_.closeAll();
    if (setup_.session != nullptr && !out_.empty()) {
        setup_.session->write(out_);  // a last bell
        out_.clear();
    }
}

void TerminalHost::endPrintJob() {
    if (!spool_ || !spool_->jobOpen()) return;
    // The spool may refuse a job it has taken in whole (no printer, say):
    // the bell now, and what it said once the terminal is back.
    if (!spool_->finishJob()) {
        out_ += '\a';
        printFailure_ = spool_->lastError().empty() ? "the print spool failed" : spool_->lastError();
    }
    stopOnEnding(-1);
}

bool TerminalHost::waitForInput(pc::Machine& machine) {
    endPrintJob();  // the viewer is done with the printer for now
    sinceWait_.clear();
    // Pages that no longer reach standard output show no one anything.
    if (outputError_ != 0) return false;
    for (;;) {
        handleSignals();
        if (deliver(machine)) return true;
        if (!readInput()) return false;
        if (deliver(machine)) return true;
        if (inputEnded_) {
            // The keys came from a file or pipe that has ended: Esc, as often as it takes.
            if (++escapesAfterEnd_ > ESCAPES_AFTER_END) return false;
            machine.typeKey(0x1B);
            return true;
        }
        draw(machine);
        if (setup_.whileIdle.call != nullptr) setup_.whileIdle.call(setup_.whileIdle.context);
        blockForInput();
    }
}

bool TerminalHost::deliver(pc::Machine& machine) {
    // Keys go in together; a mouse report goes alone, so that each row of
    // motion and each wheel notch is read by the viewer as a movement of its own.
    bool delivered = false;
    while (!queue_.empty()) {
        const InputEvent e = queue_.front();
        if (setup_.session != nullptr && renderer_.tooSmall() && !isBreak(e)) {
            dropWhileHidden(e);
            continue;
        }
        if (e.kind == InputEvent::Kind::Mouse) {
            if (delivered) break;
            queue_.pop_front();
            if (!machine.mouse.present) continue;
            const MouseChange change = mouse_.apply(e);
            if (change.vertical != 0 || change.horizontal != 0)
                machine.moveMouse(change.vertical, change.horizontal);
            // The left press goes to the driver with its release, however
            // long after it comes and whatever moved meanwhile; the right
            // press is Esc at once, down or up.
            if (change.pressLeft) leftPressWaiting_ = true;
            if (change.pressRight) machine.pressButton(1);
            if (change.releaseLeft && leftPressWaiting_) {
                leftPressWaiting_ = false;
                machine.pressButton(0);
            }
            if (change.releaseLeft) machine.releaseButton(0);
            if (change.releaseRight) machine.releaseButton(1);
            if (machine.mouse.countsRead()) continue;  // nothing the driver reports
            return true;
        }
        queue_.pop_front();
        if (setup_.session != nullptr && setup_.keysFromTerminal && e.ch != 0 &&
            e.ch == setup_.session->suspendByte()) {
            setup_.session->suspend();
            renderer_.invalidate();
            continue;
        }
        if (e.ch != 0) {
            machine.typeKey(e.ch);
        } else {
            machine.typeExtendedKey(e.scan);
        }
        delivered = true;
    }
    return delivered;
}

// While the notice hides the page, what a person types or clicks is
// dropped, not kept: they see nothing of what it would do, and a key kept
// for later would act on a page they never saw. Ctrl-C alone still acts.
bool TerminalHost::isBreak(const InputEvent& e) const {
    return e.kind != InputEvent::Kind::Mouse && e.ch == 0x03;
}

void TerminalHost::dropWhileHidden(const InputEvent& e) {
    queue_.pop_front();
    if (e.kind != InputEvent::Kind::Mouse) return;
    mouse_.apply(e);  // the pointer's place is known for the motion after it
    leftPressWaiting_ = false;
}

bool TerminalHost::readInput() {
    // Only what the last wait found ready: a key that comes while a frame is
    // made is read as soon as that frame is out, with no poll of its own.
    while (readable_ && !inputEnded_) {
        const ssize_t n = inputRead_ >= 0 ? inputRead_ : read(setup_.keyFd, input_, sizeof input_);
        inputRead_ = -1;
        readable_ = false;
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) break;
        if (n <= 0) {
            if (setup_.keysFromTerminal) return false;  // the terminal has gone
            inputEnded_ = true;
            break;
        }
        if (static_cast<std::size_t>(n) == sizeof input_) {  // a full buffer: there may be more behind it
            pollfd p{setup_.keyFd, POLLIN, 0};
            readable_ = poll(&p, 1, 0) > 0;
        }
        if (!setup_.keysFromTerminal) {
            // The keyboard's bytes as they are: 00h and a scan code stay a pair.
            for (ssize_t i = 0; i < n; ++i) {
                InputEvent e;
                e.ch = input_[i];
                if (e.ch == 0 && i + 1 < n) e.scan = input_[++i];
                queue_.push_back(e);
            }
            continue;
        }
        decoder_.feed(input_, static_cast<std::size_t>(n));
    }
    InputEvent e;
    while (decoder_.next(e)) queue_.push_back(e);
    return true;
}

void TerminalHost::draw(const pc::Machine& machine) {
    if (setup_.session == nullptr) return;
    takeFrame(machine.snapshot(), frame_);
    // The title goes in the frame's one write, ahead of it.
    if (!setup_.windowName.empty()) showPlace();
    renderer_.render(frame_, out_);
    drawn_ = true;
    if (renderer_.cursorStyleSent()) setup_.session->cursorStyleChanged();
    // What is drawn stays when there is no alternate screen: the shell goes on below it.
    if (!setup_.session->alternateScreen())
        setup_.session->placeCursorAtEnd(renderer_.tooSmall() ? 0 : promptRow(frame_), renderer_.rows());
    if (out_.empty()) return;
    setup_.session->write(out_);
    out_.clear();
}

void TerminalHost::showPlace() {
    const pc::ViewerPlace place = pc::viewerPlace();
    const PageInView where = pageInView(place.topLine, place.lineCount);
    if (where == titlePage_) return;
    titlePage_ = where;
    setup_.session->setTitle(titleBytes(setup_.windowName, where), out_);
}

bool TerminalHost::showEnding(const pc::Machine& machine) {
    if (setup_.session == nullptr || setup_.session->alternateScreen() || !drawn_) return false;
    draw(machine);
    return true;
}

void TerminalHost::handleSignals() {
    if (setup_.session == nullptr) return;
    // The handlers set their flag before they wake the loop: with neither, nothing came.
    if (!wakeReady_ && !setup_.session->newsWaiting()) return;
    wakeReady_ = false;
    const SignalNews news = setup_.session->takeSignalNews();
    if (news.suspend) setup_.session->suspend();
    if (news.continued && !news.suspend) setup_.session->retake();
    // After a stop the terminal's state is what the session set up again, not what was drawn.
    if (news.suspend || news.continued) renderer_.invalidate();
    if (news.resized || news.suspend || news.continued) {
        int rows = 0, cols = 0;
        setup_.session->size(rows, cols);
        if (renderer_.tooSmall()) dropTypedWhileHidden();
        renderer_.resize(rows, cols);
    }
}

// Keys typed while the notice was up may be read only after the news of the
// window grown again (a busy machine): they are dropped all the same, as the
// page they would act on has not been seen yet.
void TerminalHost::dropTypedWhileHidden() {
    if (!setup_.keysFromTerminal) return;
    pollfd p{setup_.keyFd, POLLIN, 0};
    if (inputRead_ < 0 && poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0) readable_ = true;
    if (!readInput()) return;
    std::deque<InputEvent> breaks;
    while (!queue_.empty()) {
        const InputEvent e = queue_.front();
        if (!isBreak(e)) {
            dropWhileHidden(e);
            continue;
        }
        breaks.push_back(e);
        queue_.pop_front();
    }
    queue_.swap(breaks);
}

void TerminalHost::blockForInput() {
    // Keys from the terminal are waited for in the read itself, a system call
    // a key fewer than a poll and then a read. A signal's news ends that wait
    // with nothing read; a lone Esc waits on a timer in a poll, as do keys
    // from a file or pipe.
    if (setup_.session != nullptr && setup_.keysFromTerminal && !decoder_.incomplete()) {
        inputRead_ = setup_.session->readKeys(input_, sizeof input_);
        readable_ = inputRead_ >= 0;
        wakeReady_ = inputRead_ < 0;
        return;
    }
    pollfd fds[2] = {{setup_.keyFd, POLLIN, 0}, {-1, POLLIN, 0}};
    if (setup_.session != nullptr) fds[1].fd = setup_.session->wakeFd();
    // No timer while idle: only a lone Esc waits a moment for what may follow it.
    const int timeout = decoder_.incomplete() ? ESC_WAIT_MS : -1;
    const int ready = poll(fds, 2, timeout);
    readable_ = ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    wakeReady_ = ready > 0 && fds[1].revents != 0;
    if (ready == 0) {
        decoder_.timeout();
        InputEvent e;
        while (decoder_.next(e)) queue_.push_back(e);
    }
}

void TerminalHost::consoleWritten(const std::uint8_t* bytes, std::size_t n) {
    sinceWait_.insert(sinceWait_.end(), bytes, bytes + n);
    if (!setup_.rawStdout) return;  // the console shows on the screen itself
    while (n > 0) {
        const ssize_t done = write(STDOUT_FILENO, bytes, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            outputError_ = done < 0 ? errno : ENOSPC;
            return;
        }
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
}

void TerminalHost::bell() { out_ += '\a'; }

bool TerminalHost::printerWrite(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) {
    if (!spool_) spool_ = std::make_unique<printer::PrintSpool>();
    const bool ok = spool_->write(bytes, n, written);
    stopOnEnding(spool_->jobProcess());
    return ok;
}

bool TerminalHost::createNewFile(const char* name, int& hostHandle) { return files_.create(name, hostHandle); }

bool TerminalHost::writeFile(int hostHandle, const std::uint8_t* bytes, std::uint16_t n,
                             std::uint16_t& written) {
    const dosfiles::WriteResult result = files_.write(hostHandle, bytes, n);
    written = static_cast<std::uint16_t>(result.stored);
    return !result.failed;
}

void TerminalHost::closeFile(int hostHandle) { files_.close(hostHandle); }

namespace {

std::uint64_t monotonicMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000u;
}

}  // namespace

// The emulated display's frames count from the start of the run, so the
// program starts in a vertical retrace rather than somewhere in a frame.
std::uint64_t TerminalHost::nowMicros() { return monotonicMicros() - clockStart_; }

void TerminalHost::sleepUntilMicros(std::uint64_t when) {
    when += clockStart_;
    timespec until{};
    until.tv_sec = static_cast<time_t>(when / 1000000u);
    until.tv_nsec = static_cast<long>((when % 1000000u) * 1000u);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace terminal
