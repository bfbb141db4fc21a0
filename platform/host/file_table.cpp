#include "platform/host/file_table.hpp"

#include <unistd.h>

namespace dosfiles {

bool FileTable::create(const char* name, int& hostHandle) {
    std::string error;
    std::uint16_t dosError = 0;
    const int fd = createInDirectory(dir_, name, error, &dosError);
    if (fd < 0) {
        hostHandle = dosError;  // the cause, as pc::Host::createNewFile reports one
        return false;
    }
    open_.push_back(OpenFile{fd, name});
    hostHandle = static_cast<int>(open_.size()) - 1;
    return true;
}

const FileTable::OpenFile* FileTable::find(int hostHandle) const {
    if (hostHandle < 0 || static_cast<std::size_t>(hostHandle) >= open_.size()) return nullptr;
    const OpenFile& file = open_[static_cast<std::size_t>(hostHandle)];
    return file.fd >= 0 ? &file : nullptr;
}

WriteResult FileTable::write(int hostHandle, const std::uint8_t* bytes, std::size_t n) {
    const OpenFile* file = find(hostHandle);
    if (file == nullptr) return WriteResult{0, true};
    return writeBytes(file->fd, bytes, n);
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
