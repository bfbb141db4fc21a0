#pragma once
// One program in an 80 x 25 pane of a private tmux server, watched from the
// outside: its screen, its terminal modes before and after, its process and
// every file it leaves in its working directory.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace faults {

// The output of a shell command; `status` gets its exit status.
std::string shell(const std::string& command, int* status = nullptr);
std::string shellWord(const std::string& text);  // one shell word

// The terminal modes a program may change, as tmux reports them for the pane.
constexpr const char* PANE_MODES =
    "alternate_on=#{alternate_on} cursor_flag=#{cursor_flag} insert_flag=#{insert_flag} "
    "keypad_cursor_flag=#{keypad_cursor_flag} keypad_flag=#{keypad_flag} "
    "mouse_any_flag=#{mouse_any_flag} mouse_all_flag=#{mouse_all_flag} "
    "mouse_button_flag=#{mouse_button_flag} mouse_standard_flag=#{mouse_standard_flag} "
    "mouse_sgr_flag=#{mouse_sgr_flag} mouse_utf8_flag=#{mouse_utf8_flag} "
    "origin_flag=#{origin_flag} wrap_flag=#{wrap_flag}";

class TmuxPane {
public:
    // Starts `argv` in a fresh pane with `workDir` as its working directory and
    // `path` in front of PATH. The program starts once the modes before it are read.
    TmuxPane(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
             const std::string& path = "");
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    std::string tmux(const std::string& arguments) const;  // output of one tmux command
    std::string modes() const;                             // PANE_MODES now
    std::string modesBefore() const { return modesBefore_; }
    std::string screen() const;                            // the pane's text now
    void keys(const std::string& tmuxKeys) const;          // send-keys with tmux key names
    void literal(const std::string& bytes) const;          // these bytes as the terminal's input
    void resize(int columns, int rows) const;
    void killPane() const;

    int pid() const { return pid_; }  // the program's process, 0 before it started
    bool running() const;             // the program's process still exists
    bool ended() const;               // the program has ended and its shell noted how
    int exitStatus() const;           // as the shell saw it (128 + n: signal n)
    std::string sttyBefore() const;
    std::string sttyAfter() const;
    // Processes other than the pane's shell whose working directory is workDir.
    std::vector<int> processesInWorkDir() const;

private:
    std::string socket_;
    std::filesystem::path meta_;
    std::filesystem::path workDir_;
    std::string modesBefore_;
    int pid_ = 0;
    std::string readMeta(const char* name) const;
};

// Polls `condition` every 20 ms until it holds or `timeout` has passed: long
// enough for a loaded machine, since a wait that succeeds ends at once.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace faults
