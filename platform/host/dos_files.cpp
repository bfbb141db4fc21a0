#include "platform/host/dos_files.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "core/plain_file_name.hpp"
#include "core/services.hpp"

namespace dosfiles {

bool isPlainFileName(std::string_view name) { return ::isPlainFileName(name.data(), name.size()); }

std::uint16_t dosErrorOf(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return dos::PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return dos::TOO_MANY_OPEN_FILES;
    case EROFS:
        return dos::WRITE_PROTECTED;
    case ENOSPC:
    case EDQUOT:
        return dos::DISK_FULL;
    case EEXIST:
        return dos::FILE_EXISTS;
    default:  // EACCES, EPERM, EISDIR, ELOOP (a link), EINVAL (not plain) and the rest
        return dos::ACCESS_DENIED;
    }
}

namespace {

int refuse(std::string& error, std::uint16_t* dosError, std::string text, std::uint16_t code) {
    error = std::move(text);
    if (dosError != nullptr) *dosError = code;
    return -1;
}

}  // namespace

int openNewFile(const std::string& dir, const std::string& name, int& cause) {
    cause = EINVAL;
    if (!isPlainFileName(name)) return -1;
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    cause = errno;
    if (dirFd < 0) return -1;
    // O_EXCL: whatever has the name - a file, a link, a FIFO, a device - is
    // left alone, and a link is never followed.
    const int fd = openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    cause = errno;
    close(dirFd);
    return fd;
}

int createInDirectory(const std::string& dir, std::string_view name, std::string& error, std::uint16_t* dosError) {
    const std::string fileName(name);
    int cause = 0;
    const int fd = openNewFile(dir, fileName, cause);
    if (fd >= 0) return fd;
    if (!isPlainFileName(name))
        return refuse(error, dosError, "not a plain file name: \"" + fileName + "\"", dos::ACCESS_DENIED);
    const std::string reason = cause == EEXIST ? "a file of that name is there" : std::strerror(cause);
    return refuse(error, dosError, fileName + ": " + reason, dosErrorOf(cause));
}

WriteResult writeBytes(int fd, const std::uint8_t* bytes, std::size_t n) {
    std::size_t stored = 0;
    while (stored < n) {
        const ssize_t done = write(fd, bytes + stored, n - stored);
        if (done > 0) {
            stored += static_cast<std::size_t>(done);
            continue;
        }
        if (done < 0 && errno == EINTR) continue;
        // A full disk is a short write, as DOS reports it; anything else fails.
        const bool full = done == 0 || errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
        return WriteResult{stored, !full};
    }
    return WriteResult{stored, false};
}

}  // namespace dosfiles
