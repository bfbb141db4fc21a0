/*
 * Drives a tmux server through shell commands: a request becomes one `tmux -L <socket>` command
 * line run with popen, and its standard output is the answer. The constructor starts the server
 * with its session, the methods reach it by the same socket name, and the destructor kills it.
 * Only the constructor looks at an exit status, so a later request that fails just gives whatever
 * text it printed, often none.
 */
#include "tmux_pane.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace termtest {

std::string capture(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int rc = pclose(pipe);
    // A command ended by a signal gives -1. When popen fails `*status` stays untouched, which is
    // why the constructor starts it at -1.
    if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

std::string shellQuote(const std::string& s) {
    std::string q = "'";
    // Nothing can be escaped inside single quotes in sh, so a quote closes the string, adds \' and
    // opens it again: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

void sleepMillis(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TmuxPane::TmuxPane(const std::string& command, int rows, int cols) {
    static int count = 0;
    // The pid keeps test processes running side by side apart, the counter the panes of one
    // process.
    socket_ = "selfdoc-test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
    int status = -1;
    capture("tmux -L " + socket_ + " -f /dev/null new-session -d -x " + std::to_string(cols) +
                " -y " + std::to_string(rows) + " " + shellQuote(command) + " 2>&1",
            &status);
    started_ = status == 0;
    // Keeps the pane readable after its command has ended.
    if (started_) tmux("set-option -g remain-on-exit on");
}

TmuxPane::~TmuxPane() { capture("tmux -L " + socket_ + " kill-server 2>/dev/null"); }

std::string TmuxPane::tmux(const std::string& args) {
    return capture("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

void TmuxPane::sendKeys(const std::string& keys) { tmux("send-keys " + keys); }

std::vector<std::string> TmuxPane::lines() {
    const std::string text = tmux("capture-pane -p");
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

std::string TmuxPane::styled() { return tmux("capture-pane -p -e"); }

void TmuxPane::resize(int rows, int cols) {
    tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

std::string TmuxPane::format(const std::string& fmt) {
    std::string value = tmux("display-message -p " + shellQuote(fmt));
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
    return value;
}

}  // namespace termtest
