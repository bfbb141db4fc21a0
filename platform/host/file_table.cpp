/*
 * Keeps the created files in one vector whose index is the host handle. create appends an entry,
 * and write, close and nameOf look it up through find, which refuses a handle that is unknown or
 * closed. Entries stay in place after closing, so a handle number is never given out twice by the
 * same table.
 */
#include "platform/host/file_table.hpp"

#include <unistd.h>

namespace dosfiles {

bool FileTable::create(const char* name, int& hostHandle) {
    int cause = 0;
    const int fd = openNewFile(dir_, name, cause);
    if (fd < 0) {
        hostHandle = dosErrorOf(cause);  // the cause, as pc::Host::createNewFile reports one
        return false;
    }
    // lineEndNext starts false, so a CR LF as the very first write counts as a line's bytes, not
    // as a line end.
    open_.push_back(OpenFile{fd, name, false});
    hostHandle = static_cast<int>(open_.size()) - 1;
    return true;
}

const FileTable::OpenFile* FileTable::find(int hostHandle) const {
    if (hostHandle < 0 || static_cast<std::size_t>(hostHandle) >= open_.size()) return nullptr;
    const OpenFile& file = open_[static_cast<std::size_t>(hostHandle)];
    return file.fd >= 0 ? &file : nullptr;
}

WriteResult FileTable::write(int hostHandle, const std::uint8_t* bytes, std::size_t n) {
    if (find(hostHandle) == nullptr) return WriteResult{0, true};
    OpenFile& file = open_[static_cast<std::size_t>(hostHandle)];
    if (form_ == CopyForm::dos) return writeBytes(file.fd, bytes, n);
    if (isLineEnd(file.lineEndNext, bytes, n)) {
        const WriteResult result = writeBytes(file.fd, reinterpret_cast<const std::uint8_t*>("\n"), 1);
        // One LF stands for the program's two bytes, so success reports 2 and a full disk 0.
        return WriteResult{result.stored == 1 ? n : 0, result.failed};
    }
    // A piece at a time; a line cut short is a write cut short, whatever its
    // length in the file.
    char text[READABLE_ROOM];
    for (std::size_t at = 0; at < n; at += READABLE_PIECE) {
        const std::size_t piece = n - at < READABLE_PIECE ? n - at : READABLE_PIECE;
        std::size_t length = 0;
        for (std::size_t i = at; i < at + piece; ++i) length += cp437::readableByte(bytes[i], toggles_, text + length);
        const WriteResult result = writeBytes(file.fd, reinterpret_cast<const std::uint8_t*>(text), length);
        // Only whole pieces count: when the third piece of an 80-byte line fails, 64 is reported,
        // even if part of its text reached the file.
        if (result.stored != length || result.failed) return WriteResult{at, result.failed};
    }
    return WriteResult{n, false};
}

void FileTable::close(int hostHandle) {
    if (find(hostHandle) == nullptr) return;
    OpenFile& file = open_[static_cast<std::size_t>(hostHandle)];
    ::close(file.fd);
    file.fd = -1;
}

void FileTable::closeAll() {
    for (OpenFile& file : open_) {
        if (file.fd >= 0) ::close(file.fd);
        file.fd = -1;
    }
}

const std::string* FileTable::nameOf(int hostHandle) const {
    const OpenFile* file = find(hostHandle);
    return file != nullptr ? &file->name : nullptr;
}

}  // namespace dosfiles
