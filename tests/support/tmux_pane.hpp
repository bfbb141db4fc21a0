#pragma once
// A tmux server on a private socket with one pane: selfdoc in a real terminal
// emulator, and what the pane shows. A pane runs a command line; a watched
// pane runs one program and notes its process, how it ended, the terminal's
// modes and stty settings before and after, and what it left running.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/shell.hpp"

namespace support {

// The terminal modes a program may change, as tmux reports them for the pane.
constexpr const char* PANE_MODES =
    "alternate_on=#{alternate_on} cursor_flag=#{cursor_flag} insert_flag=#{insert_flag} "
    "keypad_cursor_flag=#{keypad_cursor_flag} keypad_flag=#{keypad_flag} "
    "mouse_any_flag=#{mouse_any_flag} mouse_all_flag=#{mouse_all_flag} "
    "mouse_button_flag=#{mouse_button_flag} mouse_standard_flag=#{mouse_standard_flag} "
    "mouse_sgr_flag=#{mouse_sgr_flag} mouse_utf8_flag=#{mouse_utf8_flag} "
    "origin_flag=#{origin_flag} wrap_flag=#{wrap_flag}";

void sleepMillis(int ms);

// Polls `condition` every 20 ms until it holds or `timeout` has passed: long
// enough for a loaded machine, since a wait that succeeds ends at once.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

class TmuxPane {
public:
    // Starts `command` (for sh) in a pane of rows x cols.
    TmuxPane(const std::string& command, int rows, int cols);
    // Watched: starts `argv` in an 80 x 25 pane with `workDir` as its working
    // directory and `path` in front of PATH, once the modes before it are read.
    TmuxPane(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
             const std::string& path = "");
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    bool started() const { return started_; }
    std::string tmux(const std::string& arguments) const;  // the output of one tmux command
    void sendKeys(const std::string& keys) const;          // tmux key names, separated by blanks
    void literal(const std::string& bytes) const;          // these bytes as the terminal's input
    std::string screen() const;                            // the visible pane as text
    std::vector<std::string> lines() const;                // the same a line each, trailing blanks cut
    std::string format(const std::string& fmt) const;      // a #{...} format of the pane
    std::string styled() const;                            // the pane with its SGR sequences
    void resize(int rows, int cols) const;
    void killPane() const;
    // Waits (at most `seconds`) until `done` holds for the pane's lines.
    template <typename Pred>
    bool waitFor(Pred done, double seconds = 15.0) const;

    // A watched pane's program.
    std::string modes() const;  // PANE_MODES now
    std::string modesBefore() const { return modesBefore_; }
    int pid() const { return pid_; }  // its process, 0 before it started
    bool running() const;             // its process still exists
    bool ended() const;               // it has ended and its shell noted how
    int exitStatus() const;           // as the shell saw it (128 + n: signal n)
    std::string sttyBefore() const;
    std::string sttyAfter() const;
    // Processes other than the pane's shell whose working directory is workDir.
    std::vector<int> processesInWorkDir() const;

private:
    std::string readMeta(const char* name) const;
    std::string socket_;
    bool started_ = false;
    std::filesystem::path meta_;
    std::filesystem::path workDir_;
    std::string modesBefore_;
    int pid_ = 0;
};

template <typename Pred>
bool TmuxPane::waitFor(Pred done, double seconds) const {
    for (int waited = 0; waited < seconds * 1000; waited += 20) {
        if (done(lines())) return true;
        sleepMillis(20);
    }
    return done(lines());
}

}  // namespace support
