/*
 * Copies the regular files of a work folder into the result and into another folder, stopping at
 * the first that cannot be written. Files handled before that stay in both places.
 */
#include "platform/host/script/machine_files.hpp"

#include <unistd.h>

#include <algorithm>

#include "platform/host/dos_files.hpp"
#include "platform/host/file_bytes.hpp"

namespace script {

bool collectMachineFiles(const std::filesystem::path& work, const std::string& into,
                         const std::vector<std::string>& leave, RunResult& result, std::string& error) {
    for (const auto& entry : std::filesystem::directory_iterator(work)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        if (std::find(leave.begin(), leave.end(), name) != leave.end()) continue;
        const std::vector<std::uint8_t> bytes = filebytes::read(entry.path());
        // Recorded before the copy is made, so a file whose copy fails is still in the result.
        result.files[name] = bytes;
        // A name already taken in the target folder fails here, which ends the whole collection.
        const int fd = dosfiles::createInDirectory(into, name, error);
        if (fd < 0) return false;
        const dosfiles::WriteResult written = dosfiles::writeBytes(fd, bytes.data(), bytes.size());
        close(fd);
        if (written.failed || written.stored != bytes.size()) {
            error = "cannot write " + name + " in " + into;
            return false;
        }
    }
    return true;
}

}  // namespace script
