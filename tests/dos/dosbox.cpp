/*
 * Keeps a temporary directory for the life of a Drive and maps DOS file names to paths in its "c"
 * subdirectory. Input files are written before run and outputs read after it, all through that one
 * subdirectory.
 */
#include "tests/dos/dosbox.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/host/file_bytes.hpp"

namespace fs = std::filesystem;

namespace dosbox {

// The limit is for a whole batch, not for one command in it.
constexpr int TIME_LIMIT_SECONDS = 60;

Drive::Drive() {
    std::string pattern = (fs::temp_directory_path() / "selfdoc-dos-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    fs::create_directory(fs::path(dir_) / "home");
    fs::create_directory(fs::path(dir_) / "c");
}

Drive::~Drive() {
    // With an error code remove_all reports failure without a filesystem exception, which must not
    // leave a destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void Drive::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    filebytes::write(fs::path(dir_) / "c" / name, bytes);
}

bool Drive::exists(const std::string& name) const { return fs::exists(fs::path(dir_) / "c" / name); }

std::vector<std::uint8_t> Drive::read(const std::string& name) const {
    return filebytes::read(fs::path(dir_) / "c" / name);
}

bool Drive::run(const std::vector<std::string>& commands, std::string& error) const {
    return runBatch(dir_, MachineType::vga, commands, TIME_LIMIT_SECONDS, error);
}

}  // namespace dosbox
