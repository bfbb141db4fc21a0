/*
 * Makes a uniquely named folder in the temporary directory and removes it, contents and all, on
 * destruction.
 */
#include "platform/host/script/scratch_folder.hpp"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace script {

ScratchFolder::ScratchFolder(bool wanted, const char* kind) {
    if (!wanted) return;
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / (std::string("selfdoc-") + kind + "-XXXXXX")).string();
    // mkdtemp writes the real name over the X's in pattern; on failure path_ stays empty.
    if (!error && mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace script
