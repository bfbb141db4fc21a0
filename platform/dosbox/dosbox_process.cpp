/*
 * Starts DOSBox as a child process on a prepared directory and waits for it under a deadline.
 * runBatch writes the batch file and a configuration, forks, and lets the child redirect its
 * standard streams and become DOSBox, while the parent polls for its end. The child's output goes
 * to a log that is added to the error when the run times out or ends badly. The caller must have
 * made the c subdirectory, since only home and d are created here.
 */
#include "platform/dosbox/dosbox_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace dosbox {
namespace {

const char* machineName(MachineType type) {
    switch (type) {
    case MachineType::cga: return "cga";
    case MachineType::ega: return "ega";
    case MachineType::hercules: return "hercules";
    case MachineType::vga: break;
    }
    return "svga_s3";
}

// No sound, no window, no configuration of the user's, the fastest CPU.
std::string configFor(MachineType type) {
    return std::string("[sdl]\noutput=surface\n[dosbox]\nmachine=") + machineName(type) +
           "\nmemsize=16\n[cpu]\ncore=normal\ncycles=max\n[mixer]\nnosound=true\n"
           "[speaker]\npcspeaker=false\n[autoexec]\n";
}

std::string program() {
    if (const char* configured = std::getenv("DOSBOX")) return configured;
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    // For "/usr/bin:/bin" the entries start at 0 and 9; after the last one start is 14, past the
    // size of 13, and the loop ends.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/dosbox";
        // An empty entry (end equal to start) is skipped, as it would otherwise look for /dosbox
        // in the root.
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

std::string readLog(const fs::path& path) {
    std::ifstream log(path);
    return std::string(std::istreambuf_iterator<char>(log), {});
}

}  // namespace

std::string unavailableReason() {
    const std::string path = program();
    if (path.empty()) return "DOSBox is not installed (apt-get install dosbox)";
    // A path from the DOSBOX variable comes back from program() unchecked, so it is tested here.
    if (access(path.c_str(), X_OK) != 0) return "DOSBox at " + path + " cannot be run";
    return {};
}

bool runBatch(const std::string& dir, MachineType type, const std::vector<std::string>& commands,
              int seconds, std::string& error) {
    std::string batch = "@echo off\r\n";
    for (const std::string& command : commands) batch += command + "\r\n";
    {
        // The enclosing block closes both streams, so that the files are complete on disk before
        // DOSBox reads them.
        std::ofstream out(fs::path(dir) / "c" / "RUN.BAT", std::ios::binary);
        out << batch;
        std::ofstream config(fs::path(dir) / "dosbox.conf");
        config << configFor(type);
    }
    fs::create_directories(fs::path(dir) / "home");
    fs::create_directories(fs::path(dir) / "d");
    const std::string dosboxPath = program();
    const fs::path logPath = fs::path(dir) / "dosbox.log";

    const pid_t child = fork();
    if (child < 0) {
        error = "cannot start DOSBox";
        return false;
    }
    if (child == 0) {
        // In the drive's directory, with a home of its own and no display.
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int none = open("/dev/null", O_RDONLY);
        // _exit leaves without running the parent's exit handlers or flushing its copied buffers;
        // the parent sees 127 as a failed run.
        if (log < 0 || none < 0 || chdir(dir.c_str()) != 0) _exit(127);
        dup2(none, 0);
        dup2(log, 1);
        dup2(log, 2);
        setenv("HOME", (dir + "/home").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The configuration and both mounts are relative paths and depend on the chdir above.
        // execl returns only when it fails.
        execl(dosboxPath.c_str(), dosboxPath.c_str(), "-conf", "dosbox.conf", "-c", "mount c c", "-c",
              "mount d d", "-c", "c:", "-c", "call RUN.BAT", "-c", "exit", static_cast<char*>(nullptr));
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        // WNOHANG gives 0 while the child still runs, which leads on to the deadline check and a
        // short sleep.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0) {
            error = "lost the DOSBox process";
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // SIGKILL cannot be ignored, so this wait ends soon; it reaps the child, and the log
            // is read after its writer has gone.
            waitpid(child, &status, 0);
            error = "DOSBox did not finish in " + std::to_string(seconds) + " s:\n" + readLog(logPath);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // This is the raw wait status, not the exit code: an exit with 127 shows as 32512 on
        // Linux.
        error = "DOSBox failed (status " + std::to_string(status) + "):\n" + readLog(logPath);
        return false;
    }
    return true;
}

}  // namespace dosbox
