#include "platform/host/dos_files.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
    default:  // EACCES, EPERM, EISDIR, ELOOP (a link) and the rest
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

int createInDirectory(const std::string& dir, std::string_view name, std::string& error, std::uint16_t* dosError) {
    const std::string fileName(name);
    if (!isPlainFileName(name))
        return refuse(error, dosError, "not a plain file name: \"" + fileName + "\"", dos::ACCESS_DENIED);
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return refuse(error, dosError, dir + ": " + std::strerror(errno), dosErrorOf(errno));
    // Non-blocking, so that a FIFO of that name cannot hang the open. A new
    // file is made with O_EXCL; an existing one is opened as it is and must be
    // a regular file that may be written, as DOS refuses to create over a
    // read-only file. Only then is it emptied.
    const int createFlags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = openat(dirFd, fileName.c_str(), createFlags | O_CREAT | O_EXCL, 0666);
    const bool existed = fd < 0 && errno == EEXIST;
    if (existed) fd = openat(dirFd, fileName.c_str(), createFlags);
    const int openErrno = errno;
    close(dirFd);
    if (fd < 0) return refuse(error, dosError, fileName + ": " + std::strerror(openErrno), dosErrorOf(openErrno));
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return refuse(error, dosError, fileName + ": not a regular file", dos::ACCESS_DENIED);
    }
    if (existed && (info.st_mode & 0222) == 0) {
        close(fd);
        return refuse(error, dosError, fileName + ": the file is read-only", dos::ACCESS_DENIED);
    }
    const bool emptied = !existed || ftruncate(fd, 0) == 0;
    const int flags = emptied ? fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int failure = errno;
        close(fd);
        return refuse(error, dosError, fileName + ": " + std::strerror(failure), dosErrorOf(failure));
    }
    return fd;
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
