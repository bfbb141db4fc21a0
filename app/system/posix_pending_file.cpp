// A new file written beside the one it replaces and put in its place at the
// end, so that no one sees half of it, and nothing of it is left behind when
// the program is stopped halfway.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <utility>

#include "app/system/system_files.hpp"

namespace sysfiles {

namespace {

documentfile::Diagnostic systemReason() { return documentfile::refused(std::strerror(errno)); }

// The signals whose default ends the program and that a handler can catch.
constexpr int ENDING_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM, SIGUSR1,
                                  SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGTRAP};

// The named file a signal must remove; a plain array, as a handler may read it.
char pendingPath[PATH_MAX + 1];
volatile sig_atomic_t pendingNamed = 0;
bool handlersSet = false;
struct sigaction previous[sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0]];

void removeAndEnd(int signal) {
    if (pendingNamed) ::unlink(pendingPath);
    // SA_RESETHAND has put the default back: the signal ends the program as it would have.
    ::raise(signal);
}

// Blocks the ending signals while it lives, so that a step of two system
// calls (make a name, put it in place) is never cut between them.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : ENDING_SIGNALS) sigaddset(&set, signal);
        sigprocmask(SIG_BLOCK, &set, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

void removeOnSignal(const std::string& path) {
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    pendingNamed = 1;
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    handlersSet = true;
    std::size_t i = 0;
    for (const int signal : ENDING_SIGNALS) {
        sigaction(signal, nullptr, &previous[i]);
        // A signal the program was started to ignore stays ignored.
        if (previous[i].sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
        ++i;
    }
}

void keepOnSignal() {
    pendingNamed = 0;
    if (!std::exchange(handlersSet, false)) return;
    std::size_t i = 0;
    for (const int signal : ENDING_SIGNALS) sigaction(signal, &previous[i++], nullptr);
}

std::string randomName() {
    static std::minstd_rand generator(std::random_device{}());
    constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = ".selfdoc-";
    for (int i = 0; i < 6; ++i) name += LETTERS[generator() % (sizeof LETTERS - 1)];
    return name;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The target of the links at `path` when the last of them leads nowhere yet.
documentfile::Result<std::string> danglingTarget(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) return systemReason();
        const std::string next(target, static_cast<std::size_t>(n));
        path = next[0] == '/' ? next : directoryOf(path) + "/" + next;
    }
    return documentfile::refused(std::strerror(ELOOP));
}

}  // namespace

documentfile::Result<PendingFile> PendingFile::create(const std::string& directory) {
    // An unnamed file is linked into place through /proc, where it is mounted.
    const int unnamed = ::access("/proc/self/fd", X_OK) == 0
                            ? ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)
                            : -1;
    if (unnamed >= 0) return PendingFile(File(unnamed, true), directory, "");
    // A file system without unnamed files: a name no other file has.
    const SignalsHeld held;
    std::string path = directory + "/.selfdoc-XXXXXX";
    const int named = ::mkstemp(path.data());
    if (named < 0) return systemReason();
    removeOnSignal(path);
    return PendingFile(File(named, true), directory, std::move(path));
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : file_(std::move(other.file_)),
      directory_(std::move(other.directory_)),
      name_(std::exchange(other.name_, std::string())) {}

PendingFile::~PendingFile() {
    if (name_.empty()) return;
    const SignalsHeld held;
    ::unlink(name_.c_str());
    keepOnSignal();
}

documentfile::Status PendingFile::replace(const std::string& path) {
    const int fd = static_cast<int>(file_.handle_);
    const SignalsHeld held;
    if (name_.empty()) {
        // An unnamed file gets a name by a link, through /proc as an
        // ordinary user may make it; the name then takes the place of `path`.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        for (int tries = 0; name_.empty(); ++tries) {
            const std::string name = directory_ + "/" + randomName();
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) name_ = name;
            else if (errno != EEXIST || tries == 100) return systemReason();
        }
    }
    if (documentfile::Status closed = file_.close(); !closed.ok()) return closed;
    if (::rename(name_.c_str(), path.c_str()) != 0) return systemReason();
    name_.clear();
    keepOnSignal();
    return {};
}

documentfile::Result<OutputPlace> outputPlace(const std::string& path) {
    OutputPlace place;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return systemReason();
        const documentfile::Result<std::string> target = danglingTarget(path);
        if (!target.ok()) return target.failure();
        place.path = target.value();
        return place;
    }
    struct stat out {};
    if (S_ISDIR(st.st_mode)) {
        place.kind = OutputPlace::Kind::directory;
    } else if (!S_ISREG(st.st_mode)) {
        place.kind = OutputPlace::Kind::inPlace;
        place.path = path;
    } else if (::fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == st.st_dev && out.st_ino == st.st_ino) {
        place.kind = OutputPlace::Kind::standardOutput;
    } else {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) return systemReason();
        place.kind = OutputPlace::Kind::regular;
        place.path = resolved;
        place.mode = st.st_mode & 0777;
        place.owner = st.st_uid;
        place.group = st.st_gid;
    }
    return place;
}

}  // namespace sysfiles
