#pragma once
// The user's terminal while a document is shown: raw keys, the alternate
// screen, keypad and mouse reporting, the cursor hidden; and all of it put
// back exactly as it was on every ending, signals and crashes included.
#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/terminal/term_caps.hpp"

namespace terminal {

// What the signal handlers found, for the input loop to act on.
struct SignalNews {
    bool resized = false;
    bool suspend = false;    // SIGTSTP from outside
    bool continued = false;  // SIGCONT: the screen may have been used meanwhile
};

// A helper process (the print job's lp) that a signal ending the viewer stops
// as well, so that half a document is not printed; -1 for none.
void stopOnEnding(int pid);

class TtySession {
public:
    TtySession() = default;
    ~TtySession();
    TtySession(const TtySession&) = delete;
    TtySession& operator=(const TtySession&) = delete;

    // Takes the terminal `fd` (kept open by the caller). `keysFromTerminal`
    // false leaves the terminal's own signal keys working (Ctrl-C ends).
    void begin(int fd, const TermCaps& caps, bool keysFromTerminal, bool mouse);
    // Puts the terminal back as it was; may be called more than once.
    void end();
    bool active() const { return active_; }

    // Stops the process as Ctrl-Z does, with the terminal put back, and takes
    // it again when the process is continued.
    void suspend();
    // Takes the terminal again after a stop that went around suspend (SIGSTOP
    // from outside), since a shell may have set its own modes meanwhile.
    void retake();

    // The byte that suspends (the terminal's own Ctrl-Z), or -1 for none.
    int suspendByte() const { return suspendByte_; }
    void size(int& rows, int& cols) const;
    // Everything in one write, as far as the terminal takes it.
    void write(const std::string& bytes) const;
    // The descriptor that wakes the input loop when a signal came.
    int wakeFd() const;
    SignalNews takeSignalNews();
    // A signal came since the news was last taken (no system call to ask).
    bool newsWaiting() const;
    // Waits in a read of the keys from the terminal: the bytes read, 0 once
    // the terminal has gone (or fails), or -1 when a signal's news came
    // before or during the wait, which then reads nothing.
    ssize_t readKeys(std::uint8_t* into, std::size_t size);
    // The cursor style was changed, so it is put back at the end.
    void cursorStyleChanged();
    // Appends to `out` what sets the window title with `bytes`
    // (terminal/window_title.hpp) where the terminal has one, so that it goes
    // in the frame's write; the window's own title is saved first and comes
    // back at every ending.
    void setTitle(const std::string& bytes, std::string& out);
    // The terminal has an alternate screen, which the session shows while it lasts.
    bool alternateScreen() const;
    // Without an alternate screen: the cursor is left at the start of `row`
    // (from 0) of a terminal of `rows` rows, erased from there on, when the
    // session ends (on a signal too); a row past the last scrolls the screen.
    void placeCursorAtEnd(int row, int rows);

private:
    void applyModes();
    void endWith(const char* bytes);
    bool ownCursorSave() const;
    bool screenKeepsTitle() const;

    int fd_ = -1;
    TermCaps caps_;
    bool keysFromTerminal_ = true;
    bool mouse_ = false;
    bool active_ = false;
    termios saved_{};
    int suspendByte_ = -1;
    std::string title_;  // the bytes of the title shown, or empty
};

}  // namespace terminal
