#pragma once
// The files a DOS program has created on the host, by the host handle the
// emulated PC's handle table keeps for them: created in one directory (see
// dos_files.hpp), written, closed, and closed at the end of the run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/copy_form.hpp"
#include "platform/host/dos_files.hpp"

namespace dosfiles {

class FileTable {
public:
    // A readable copy drops the document's toggle codes (`toggles`).
    explicit FileTable(std::string dir, CopyForm form = CopyForm::dos, const cp437::ToggleCodes& toggles = {})
        : dir_(std::move(dir)), form_(form), toggles_(toggles) {}
    ~FileTable() { closeAll(); }
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Creates NAME, which nothing may have yet; false when it cannot be, with
    // the DOS error code of the cause in hostHandle.
    bool create(const char* name, int& hostHandle);
    // Writes through an open handle, in the table's form; a handle unknown or
    // closed fails at once. `stored` counts the program's bytes.
    WriteResult write(int hostHandle, const std::uint8_t* bytes, std::size_t n);
    const std::string& dir() const { return dir_; }
    CopyForm form() const { return form_; }
    void close(int hostHandle);
    // A run that stopped while a file was open leaves it as far as it got.
    void closeAll();
    // The name an open handle was created with, or null.
    const std::string* nameOf(int hostHandle) const;

private:
    struct OpenFile {
        int fd;  // -1 once closed
        std::string name;
        bool lineEndNext;  // a readable copy's line bytes came last
    };
    const OpenFile* find(int hostHandle) const;

    std::string dir_;
    CopyForm form_;
    cp437::ToggleCodes toggles_;
    std::vector<OpenFile> open_;  // by host handle
};

}  // namespace dosfiles
