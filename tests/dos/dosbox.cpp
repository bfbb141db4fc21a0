#include "tests/dos/dosbox.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace dosbox {

namespace {

// No sound, no autoexec of the user's, the fastest CPU DOSBox offers.
constexpr const char* CONFIG =
    "[sdl]\noutput=surface\n"
    "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
    "[cpu]\ncore=normal\ncycles=max\n"
    "[mixer]\nnosound=true\n"
    "[speaker]\npcspeaker=false\n"
    "[autoexec]\n";

constexpr int TIME_LIMIT_SECONDS = 60;

std::string program() {
    const char* configured = std::getenv("DOSBOX");
    return configured != nullptr ? configured : "";
}

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string unavailableReason() {
    const std::string path = program();
    if (path.empty()) return "DOSBox is not installed (apt-get install dosbox)";
    if (access(path.c_str(), X_OK) != 0) return "DOSBox at " + path + " cannot be run";
    return {};
}

Drive::Drive() {
    std::string pattern = (fs::temp_directory_path() / "selfdoc-dos-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    fs::create_directory(fs::path(dir_) / "home");
    fs::create_directory(fs::path(dir_) / "c");
}

Drive::~Drive() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void Drive::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(fs::path(dir_) / "c" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Drive::exists(const std::string& name) const { return fs::exists(fs::path(dir_) / "c" / name); }

std::vector<std::uint8_t> Drive::read(const std::string& name) const {
    std::ifstream in(fs::path(dir_) / "c" / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool Drive::run(const std::vector<std::string>& commands, std::string& error) const {
    std::string batch = "@echo off\r\n";
    for (const std::string& command : commands) batch += command + "\r\n";
    write("RUN.BAT", std::vector<std::uint8_t>(batch.begin(), batch.end()));
    {
        std::ofstream config(fs::path(dir_) / "dosbox.conf");
        config << CONFIG;
    }
    const std::string home = dir_ + "/home";
    const std::string command =
        "cd " + quoted(dir_) + " && HOME=" + quoted(home) +
        " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout " + std::to_string(TIME_LIMIT_SECONDS) +
        " " + quoted(program()) + " -conf dosbox.conf -c 'mount c c' -c 'c:' -c 'call RUN.BAT' -c exit" +
        " >dosbox.log 2>&1";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream log(fs::path(dir_) / "dosbox.log");
        error = "DOSBox did not finish the batch (status " + std::to_string(status) + "):\n" +
                std::string(std::istreambuf_iterator<char>(log), {});
        return false;
    }
    return true;
}

}  // namespace dosbox
