/*
 * Drives a private tmux server through shell commands and reads its pane back as text. The socket
 * name made in the constructor goes into every command, and the destructor kills the server behind
 * it. A watched pane and its object meet through files in a temporary directory: the script
 * creates ready, the constructor reads the modes and creates go, then the script leaves pid and,
 * once the program has ended, rc. The exit status and the later stty settings are complete once
 * ended() holds.
 */
#include "tests/support/tmux_pane.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/shell.hpp"

namespace fs = std::filesystem;

namespace support {

namespace {

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// The pid keeps test processes apart and the counter the panes within one: the second pane of
// process 4711 gets selfdoc-test-4711-2.
std::string freshSocket() {
    static std::atomic<int> count{0};
    return "selfdoc-test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
}

// A watched pane runs this: wait for the go, note the terminal, run the
// program in its own shell (which gives away the program's pid), note how it
// ended and the terminal again, then keep the pane open for a look at its modes.
constexpr const char* PANE_SCRIPT = R"(meta=$1; work=$2; shift 2
: > "$meta/ready"
while [ ! -e "$meta/go" ]; do sleep 0.02; done
stty -g > "$meta/stty.before"
sh -c 'echo $$ > "$1/pid.tmp" && mv "$1/pid.tmp" "$1/pid" && cd "$2" && shift 2 && exec "$@"' sh "$meta" "$work" "$@"
echo $? > "$meta/rc.tmp"
stty -g > "$meta/stty.after"
mv "$meta/rc.tmp" "$meta/rc"
exec sleep 3600
)";

}  // namespace

void sleepMillis(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        sleepMillis(20);
    }
    return true;
}

TmuxPane::TmuxPane(const std::string& command, int rows, int cols) : socket_(freshSocket()) {
    int status = -1;
    capture("env -u TMUX tmux -L " + socket_ + " -f /dev/null new-session -d -x " + std::to_string(cols) + " -y " +
                std::to_string(rows) + " " + shellQuote(command) + " 2>&1",
            &status);
    // A failed start is only recorded here, for the caller to ask with started(); the watched
    // constructor throws instead.
    started_ = status == 0;
    if (started_) tmux("set-option -g remain-on-exit on");
}

// workDir must exist, or canonical throws. The resolved path is needed because
// processesInWorkDir() compares it with the cwd links in /proc, which name the real directory.
TmuxPane::TmuxPane(const std::vector<std::string>& argv, const fs::path& workDir, const std::string& path)
    : socket_(freshSocket()), workDir_(fs::canonical(workDir)) {
    char templ[] = "/tmp/selfdoc-pane-XXXXXX";
    if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp failed");
    meta_ = templ;
    std::ofstream(meta_ / "pane.sh") << PANE_SCRIPT;

    std::string command = "sh " + shellQuote((meta_ / "pane.sh").string()) + " " + shellQuote(meta_.string()) + " " +
                          shellQuote(workDir_.string());
    for (const std::string& a : argv) command += " " + shellQuote(a);
    // In the command itself: tmux 3.3 lets its own PATH win over new-session -e.
    if (!path.empty()) command = "env " + shellQuote("PATH=" + path + ":" + std::getenv("PATH")) + " " + command;
    // Each word was quoted for the pane's shell; the whole is quoted once more for the shell that
    // starts tmux.
    tmux("new-session -d -x 80 -y 25 " + shellQuote(command));
    if (!waitUntil([&] { return fs::exists(meta_ / "ready"); }))
        throw std::runtime_error("the tmux pane did not start");
    started_ = true;
    // The script is still waiting for go at this point, so these are the modes before the program
    // could change them.
    modesBefore_ = modes();
    std::ofstream(meta_ / "go") << "";
    if (!waitUntil([&] { return fs::exists(meta_ / "pid"); }))
        throw std::runtime_error("the program in the pane did not start");
    // The file was moved into place under this name, so it is whole as soon as it exists, and exec
    // lets the program keep the noted pid.
    pid_ = std::stoi(readMeta("pid"));
}

TmuxPane::~TmuxPane() {
    capture("env -u TMUX tmux -L " + socket_ + " kill-server 2>/dev/null");
    if (!meta_.empty()) {
        std::error_code ignored;
        fs::remove_all(meta_, ignored);
    }
}

// Error output and the exit status are dropped. A shell parses the arguments, so callers quote
// whatever may hold special characters.
std::string TmuxPane::tmux(const std::string& arguments) const {
    return capture("env -u TMUX tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
}

void TmuxPane::sendKeys(const std::string& keys) const { tmux("send-keys " + keys); }

void TmuxPane::literal(const std::string& bytes) const {
    const fs::path buffer = meta_.empty() ? fs::temp_directory_path() / (socket_ + ".input") : meta_ / "input";
    std::ofstream(buffer, std::ios::binary) << bytes;
    tmux("load-buffer -b input " + shellQuote(buffer.string()));
    tmux("paste-buffer -d -b input");
}

std::string TmuxPane::screen() const { return tmux("capture-pane -p"); }

std::vector<std::string> TmuxPane::lines() const {
    const std::string text = screen();
    std::vector<std::string> out;
    std::size_t start = 0;
    // Empty rows stay as empty strings, so an index is a row number, and the last newline adds no
    // extra entry: "a \n\nb\n" gives "a", "" and "b".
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

std::string TmuxPane::format(const std::string& fmt) const {
    return trimmed(tmux("display-message -p " + shellQuote(fmt)));
}

std::string TmuxPane::styled() const { return tmux("capture-pane -p -e"); }

void TmuxPane::resize(int rows, int cols) const {
    tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

void TmuxPane::killPane() const { tmux("kill-pane"); }

std::string TmuxPane::modes() const { return format(PANE_MODES); }

bool TmuxPane::running() const {
    if (pid_ <= 0) return false;
    // A zombie has ended: its state letter in /proc is Z.
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The command name stands in parentheses and may itself hold a ')', so the last one is sought:
    // in "42 (a) b) S 1" the state letter S is two places after it.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// The script moves rc into place after it has written stty.after, so both are complete when this
// holds.
bool TmuxPane::ended() const { return !meta_.empty() && fs::exists(meta_ / "rc"); }

int TmuxPane::exitStatus() const { return ended() ? std::stoi(readMeta("rc")) : -1; }

std::string TmuxPane::sttyBefore() const { return trimmed(readMeta("stty.before")); }
std::string TmuxPane::sttyAfter() const { return trimmed(readMeta("stty.after")); }

std::vector<int> TmuxPane::processesInWorkDir() const {
    std::vector<int> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        // A process that has gone meanwhile, or whose link may not be read, gives an error and is
        // passed over.
        const fs::path cwd = fs::read_symlink(entry.path() / "cwd", error);
        if (!error && cwd == workDir_) found.push_back(std::stoi(name));
    }
    return found;
}

// A missing file gives an empty string, on which std::stoi would throw, so numbers are read only
// once their file is known to exist.
std::string TmuxPane::readMeta(const char* name) const {
    std::ifstream in(meta_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace support
