#include "tests/dos/dosbox.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace dosbox {

constexpr int TIME_LIMIT_SECONDS = 60;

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
    return runBatch(dir_, MachineType::vga, commands, TIME_LIMIT_SECONDS, error);
}

}  // namespace dosbox
