#pragma once
// A tmux server on a private socket with one pane, for running selfdoc in a
// real terminal emulator and looking at what the pane shows.
#include <string>
#include <vector>

namespace termtest {

// Runs a command line, returning its standard output (and its exit status).
std::string capture(const std::string& command, int* status = nullptr);
// A single-quoted form of `s` for sh.
std::string shellQuote(const std::string& s);

class TmuxPane {
public:
    // Starts `command` (for sh) in a pane of rows x cols.
    TmuxPane(const std::string& command, int rows, int cols);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    bool started() const { return started_; }
    void sendKeys(const std::string& keys);  // tmux key names, separated by blanks
    std::vector<std::string> lines();        // the visible pane, trailing blanks cut
    std::string format(const std::string& fmt);  // a #{...} format of the pane
    std::string styled();                    // the pane with its SGR sequences
    void resize(int rows, int cols);
    // Waits (at most `seconds`) until `done` holds for the pane's lines.
    template <typename Pred>
    bool waitFor(Pred done, double seconds = 15.0);

private:
    std::string tmux(const std::string& args);
    std::string socket_;
    bool started_ = false;
};

void sleepMillis(int ms);

template <typename Pred>
bool TmuxPane::waitFor(Pred done, double seconds) {
    for (int waited = 0; waited < seconds * 1000; waited += 20) {
        if (done(lines())) return true;
        sleepMillis(20);
    }
    return done(lines());
}

}  // namespace termtest
