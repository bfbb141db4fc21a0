#pragma once
// The files a DOS program has created on the host, by the host handle the
// emulated PC's handle table keeps for them: created in one directory (see
// dos_files.hpp), written, closed, and closed at the end of the run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/dos_files.hpp"

namespace dosfiles {

class FileTable {
public:
    explicit FileTable(std::string dir) : dir_(std::move(dir)) {}
    ~FileTable() { closeAll(); }
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Creates NAME, which nothing may have yet; false when it cannot be, with
    // the DOS error code of the cause in hostHandle.
    bool create(const char* name, int& hostHandle);
    // Writes through an open handle; a handle unknown or closed fails at once.
    WriteResult write(int hostHandle, const std::uint8_t* bytes, std::size_t n);
    void close(int hostHandle);
    // A run that stopped while a file was open leaves it as far as it got.
    void closeAll();
    // The name an open handle was created with, or null.
    const std::string* nameOf(int hostHandle) const;

private:
    struct OpenFile {
        int fd;  // -1 once closed
        std::string name;
    };
    const OpenFile* find(int hostHandle) const;

    std::string dir_;
    std::vector<OpenFile> open_;  // by host handle
};

}  // namespace dosfiles
