/*
 * Runs one program in a private tmux server and lets a test watch and drive it from outside. The
 * constructor and a shell script in the pane work in step through files in a folder of their own:
 * the script reports ready, the constructor reads the terminal modes and gives the go, and the
 * script then starts the program and records its pid. When the program ends, the script saves the
 * terminal settings and last of all the exit status, so the status file marks the end of the run.
 * The pane stays open after that, so its modes and screen can still be read. Every tmux call goes
 * through shell(), with shellWord() guarding its arguments.
 */
#include "tmux_pane.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace faults {

// Reads to the end of the output before pclose, which waits for the command. A command ended by a
// signal gives status -1. Only standard output is caught, so callers that want the errors add
// 2>&1.
std::string shell(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    int rc = pclose(pipe);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// Single quotes keep everything literal but a single quote itself, which closes the word, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellWord(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The condition is tested before the clock, so it is tried at least once even with a timeout of 0.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

namespace {

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// The pane runs this: wait for the go, note the terminal, run the program in
// its own shell (which gives away the program's pid), note how it ended and the
// terminal again, then keep the pane open for a look at its modes.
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

// The working directory is made canonical because the cwd links in /proc show resolved paths, and
// processesInWorkDir() compares the two as they are.
TmuxPane::TmuxPane(const std::vector<std::string>& argv, const fs::path& workDir,
                   const std::string& path)
    : workDir_(fs::canonical(workDir)) {
    // The pid keeps test processes that run side by side apart, the counter keeps several panes of
    // one process apart.
    static std::atomic<int> counter{0};
    socket_ = "selfdoc-faults-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    char templ[] = "/tmp/selfdoc-pane-XXXXXX";
    if (!mkdtemp(templ)) throw std::runtime_error("mkdtemp failed");
    meta_ = templ;
    std::ofstream(meta_ / "pane.sh") << PANE_SCRIPT;

    std::string command = "sh " + shellWord((meta_ / "pane.sh").string()) + " " +
                          shellWord(meta_.string()) + " " + shellWord(workDir_.string());
    for (const std::string& a : argv) command += " " + shellWord(a);
    // In the command itself: tmux 3.3 lets its own PATH win over new-session -e.
    if (!path.empty()) command = "env " + shellWord("PATH=" + path + ":" + getenv("PATH")) + " " + command;
    // The command is quoted a second time, as one word: the first shell strips this layer, and the
    // shell that tmux starts then sees the words quoted above.
    tmux("new-session -d -x 80 -y 25 " + shellWord(command));
    if (!waitUntil([&] { return fs::exists(meta_ / "ready"); }))
        throw std::runtime_error("the tmux pane did not start");
    // Must be read before the go file is written, or the program could already have changed the
    // modes.
    modesBefore_ = modes();
    std::ofstream(meta_ / "go") << "";
    if (!waitUntil([&] { return fs::exists(meta_ / "pid"); }))
        throw std::runtime_error("the program in the pane did not start");
    // The script writes the pid under another name and renames it, so a file that exists is
    // complete.
    pid_ = std::stoi(readMeta("pid"));
}

TmuxPane::~TmuxPane() {
    shell("env -u TMUX tmux -L " + socket_ + " kill-server 2>/dev/null");
    std::error_code ignored;
    fs::remove_all(meta_, ignored);
}

// Unsetting TMUX lets the tests run from inside a tmux session, and /dev/null as the configuration
// keeps the user's own settings out.
std::string TmuxPane::tmux(const std::string& arguments) const {
    return shell("env -u TMUX tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>&1");
}

std::string TmuxPane::modes() const {
    return trimmed(tmux("display-message -p " + shellWord(PANE_MODES)));
}

std::string TmuxPane::screen() const { return tmux("capture-pane -p"); }

void TmuxPane::keys(const std::string& tmuxKeys) const { tmux("send-keys " + tmuxKeys); }

// The bytes travel through a file, which spares them the quoting and the length limit of a command
// line. The stream is a temporary, so it is closed before tmux loads the file.
void TmuxPane::literal(const std::string& bytes) const {
    fs::path buffer = meta_ / "input";
    std::ofstream(buffer, std::ios::binary) << bytes;
    tmux("load-buffer -b input " + shellWord(buffer.string()));
    tmux("paste-buffer -d -b input");
}

void TmuxPane::resize(int columns, int rows) const {
    tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

void TmuxPane::killPane() const { tmux("kill-pane"); }

bool TmuxPane::running() const {
    if (pid_ <= 0) return false;
    // A zombie has ended: its state letter in /proc is Z.
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The name in parentheses may itself hold spaces and parentheses, so the last one counts: in
    // "12 (a) b) S 1" the state is the S two places after it.
    std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

bool TmuxPane::ended() const { return fs::exists(meta_ / "rc"); }

// Gives -1 as long as the program has not ended.
int TmuxPane::exitStatus() const { return ended() ? std::stoi(readMeta("rc")) : -1; }

std::string TmuxPane::sttyBefore() const { return trimmed(readMeta("stty.before")); }
std::string TmuxPane::sttyAfter() const { return trimmed(readMeta("stty.after")); }

std::vector<int> TmuxPane::processesInWorkDir() const {
    std::vector<int> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::string name = entry.path().filename();
        // Only names made of digits are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        fs::path cwd = fs::read_symlink(entry.path() / "cwd", error);
        // A link that cannot be read, of a process that has just gone or belongs to another user,
        // is passed over. The script's outer shell does not change its directory, only the inner
        // one that becomes the program does.
        if (!error && cwd == workDir_) found.push_back(std::stoi(name));
    }
    return found;
}

// A file that does not exist reads as an empty string.
std::string TmuxPane::readMeta(const char* name) const {
    std::ifstream in(meta_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace faults
