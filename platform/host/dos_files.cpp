#include "platform/host/dos_files.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dosfiles {

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    }
    return true;
}

int createInDirectory(const std::string& dir, std::string_view name, std::string& error) {
    const std::string fileName(name);
    if (!isPlainFileName(name)) {
        error = "not a plain file name: \"" + fileName + "\"";
        return -1;
    }
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        error = dir + ": " + std::strerror(errno);
        return -1;
    }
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
    if (fd < 0) {
        error = fileName + ": " + std::strerror(openErrno);
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        error = fileName + ": not a regular file";
        return -1;
    }
    if (existed && (info.st_mode & 0222) == 0) {
        close(fd);
        error = fileName + ": the file is read-only";
        return -1;
    }
    if (existed && ftruncate(fd, 0) != 0) {
        error = fileName + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = fileName + ": " + std::strerror(errno);
        close(fd);
        return -1;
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
