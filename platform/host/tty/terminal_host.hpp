#pragma once
// The emulated PC attached to the user's terminal: video memory drawn there,
// its keys and mouse fed to the machine, handle 1 and the printer and files
// of DOS on the host's own.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/file_table.hpp"
#include "platform/host/terminal/frame_renderer.hpp"
#include "platform/host/terminal/input_decoder.hpp"
#include "platform/host/terminal/mouse_tracker.hpp"
#include "platform/host/tty/terminal_caps.hpp"
#include "platform/host/tty/tty_session.hpp"
#include "platform/host/tty/window_title.hpp"
#include "platform/pc/machine.hpp"

namespace printer {
class PrintSpool;
}

namespace terminal {

// Something the program showing the document does while the viewer waits
// for a person, its frame sent (a large mapped image lets its pages go).
struct IdleCall {
    void (*call)(void* context) = nullptr;
    void* context = nullptr;
};

struct HostSetup {
    TtySession* session = nullptr;  // null: no screen (output redirected, no terminal)
    TermCaps caps;
    int keyFd = 0;                  // where the keys come from
    bool keysFromTerminal = true;   // terminal sequences (true) or the keyboard's bytes as they are
    bool rawStdout = false;         // handle 1 goes to standard output as bytes
    std::string windowName;         // the document in the window title, "NAME: page 3 of 29"
    IdleCall whileIdle;             // each time the host is about to sleep for input
    cp437::ToggleCodes copyToggles{};  // the document's, left out of its text copy
};

class TerminalHost : public pc::Host {
public:
    explicit TerminalHost(const HostSetup& setup);
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    bool waitForInput(pc::Machine& machine) override;
    void consoleWritten(const std::uint8_t* bytes, std::size_t n) override;
    void bell() override;
    bool printerWrite(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) override;
    bool createNewFile(const char* name, int& hostHandle) override;
    bool writeFile(int hostHandle, const std::uint8_t* bytes, std::uint16_t n,
                   std::uint16_t& written) override;
    void closeFile(int hostHandle) override;
    std::uint64_t nowMicros() override;
    void sleepUntilMicros(std::uint64_t when) override;

    // The run is over: the print job ends, open files close.
    void finish();
    // On a terminal without an alternate screen that the viewer has drawn on,
    // draws the screen the ending left, which then stays; false elsewhere.
    bool showEnding(const pc::Machine& machine);
    // What the program wrote to the console since it last waited for input.
    const std::vector<std::uint8_t>& consoleSinceWait() const { return sinceWait_; }
    // What the print spool said when it last refused a job, or empty.
    const std::string& printFailure() const { return printFailure_; }
    // The errno of a write to standard output that failed (the run ended at
    // the wait after it), or 0.
    int outputError() const { return outputError_; }

private:
    struct WindowSize {
        int rows = PC_ROWS;
        int cols = PC_COLS;
    };
    TerminalHost(const HostSetup& setup, WindowSize size);
    static WindowSize windowSize(const TtySession* session);
    void endPrintJob();
    bool isBreak(const InputEvent& e) const;
    void dropWhileHidden(const InputEvent& e);
    void dropTypedWhileHidden();
    bool deliver(pc::Machine& machine);
    bool readInput();
    void draw(const pc::Machine& machine);
    void showPlace();  // the window title follows the page in view
    void handleSignals();
    void blockForInput();

    HostSetup setup_;
    FrameRenderer renderer_;
    Frame frame_;  // the machine's screen as it is to be drawn
    InputDecoder decoder_;
    MouseTracker mouse_;
    // A left press waits here for its release: a terminal sends the two as
    // reports moments apart, and the driver must show the PC's click, a
    // press already let go when it is read (the next page).
    bool leftPressWaiting_ = false;
    std::deque<InputEvent> queue_;
    bool drawn_ = false;  // a frame went to the terminal
    bool inputEnded_ = false;
    bool readable_ = false;  // the last wait saw input ready
    ssize_t inputRead_ = -1;  // what the last wait read into input_; -1: nothing
    bool wakeReady_ = false;  // the last wait was woken by a signal
    int escapesAfterEnd_ = 0;
    std::string out_;  // the bytes of the next write to the terminal
    PageInView titlePage_{0, 0};  // the page the window title names
    std::vector<std::uint8_t> sinceWait_;
    std::string printFailure_;
    int outputError_ = 0;
    std::unique_ptr<printer::PrintSpool> spool_;
    dosfiles::FileTable files_;  // the text copy, readable where it lands
    std::uint64_t clockStart_;
    // Last, so that it keeps the other members near the start of the object.
    std::uint8_t input_[4096];
};

}  // namespace terminal

namespace terminal {

// Where the viewer's keys come from: standard input, as a DOS program's
// keyboard follows a redirection (a terminal there is read as the terminal);
// or the terminal whatever standard input is, since it carries the text.
enum class KeySource { standardInput, terminal };

}  // namespace terminal

// Shows the document in the user's terminal and returns when the viewer
// ends: the process exit status (130 after a DOS break). `name` is the
// document's name in the window title ("notes: page 3 of 29").
// `image` must outlive the run.
int runInTerminal(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                  const std::string& tail, const std::string& name, terminal::IdleCall whileIdle = {},
                  terminal::KeySource keys = terminal::KeySource::standardInput);

// The command tail as the viewer reads its switch: none, or /c, draws the
// pages into video memory and writes nothing else, which needs a terminal to
// be seen. Every other tail writes to standard output: /s and /p the pages, /h
// the printer question, a wrong switch the syntax text.
bool pagesOnlyInVideoMemory(const std::string& tail);
