/*
 * Wraps POSIX descriptors in File, a move-only value that closes just the descriptors it owns, and
 * answers questions about paths through stat. Polls, reads and writes interrupted by a signal are
 * taken up again. Failures that carry a reason take it from errno, while the yes-or-no calls drop
 * it.
 */
#include "app/system/system_files.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "documentfile/own_file.hpp"

namespace sysfiles {

namespace {

int fdOf(std::intptr_t handle) { return static_cast<int>(handle); }

// Call it straight after the failing call, before another can change errno. In a return statement
// the reason is made before local Files are destroyed, so their close cannot disturb it.
documentfile::Diagnostic systemReason() { return documentfile::refused(std::strerror(errno)); }

}  // namespace

unsigned currentUmask() {
    // The umask can be read only by setting it, so it is 0 until the next call puts it back;
    // nothing may create a file in between.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

documentfile::Result<File> File::openForReading(const std::string& path) {
    // O_NONBLOCK: a blocking open of a named pipe waits for a writer, which
    // may never come; reads are blocking again after it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return systemReason();
    // From here the File owns the descriptor, and the early return below closes it.
    File file(fd, true);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return systemReason();
    return file;
}

documentfile::Result<File> File::openInPlace(const std::string& path) {
    // Without O_CREAT a missing path is an error, and O_NOCTTY keeps a terminal opened here from
    // becoming the controlling one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) return File(fd, true);
    // ENXIO is what opening a socket gives; other errors are final.
    if (errno != ENXIO) return systemReason();
    // A socket is not opened but connected to.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return systemReason();
    File connected(socket, true);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The closing NUL must fit too: a field of 108 bytes takes a path of 107.
    if (path.size() >= sizeof address.sun_path) return documentfile::refused(std::strerror(ENAMETOOLONG));
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return systemReason();
    return connected;
}

File File::standardInput() { return File(STDIN_FILENO, false); }
File File::standardOutput() { return File(STDOUT_FILENO, false); }

// The source is left with -1 and unowned, so its destructor closes nothing.
File::File(File&& other) noexcept : handle_(std::exchange(other.handle_, -1)), owned_(std::exchange(other.owned_, false)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

File::~File() { close(); }

FileFacts File::facts() const {
    struct stat st {};
    // On failure the kind stays unknown and the size 0.
    if (::fstat(fdOf(handle_), &st) != 0) return {};
    const FileKind kind = S_ISREG(st.st_mode)   ? FileKind::regular
                          : S_ISDIR(st.st_mode) ? FileKind::directory
                          : S_ISFIFO(st.st_mode) ? FileKind::pipe
                                                : FileKind::other;
    return {kind, static_cast<std::uint64_t>(st.st_size)};
}

bool File::isTerminal() const { return ::isatty(fdOf(handle_)) == 1; }

bool File::waitForWriter(int milliseconds) const {
    // A named pipe no writer has opened yet polls as nothing at all; once one
    // has, as readable, or hung up when it has gone.
    pollfd watched{fdOf(handle_), POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, milliseconds);
        if (ready < 0 && errno == EINTR) continue;
        // An error of poll also counts as yes, leaving the read that follows to give the reason.
        // After a signal the full wait starts again.
        return ready != 0;
    }
}

// pread leaves the file position alone, so readSome goes on where it was. On false, part of `out`
// may already be filled.
bool File::readAt(std::uint64_t offset, std::size_t n, std::uint8_t* out) const {
    while (n > 0) {
        const ssize_t got = ::pread(fdOf(handle_), out, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        n -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

documentfile::Result<std::size_t> File::readSome(std::uint8_t* out, std::size_t n) const {
    for (;;) {
        const ssize_t got = ::read(fdOf(handle_), out, n);
        // Fewer than n bytes is no sign of the end; only 0 is.
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return systemReason();
    }
}

documentfile::Status File::writeAll(const std::uint8_t* bytes, std::size_t n) const {
    while (n > 0) {
        const ssize_t done = ::write(fdOf(handle_), bytes, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return systemReason();
        // write may take only a part: with 4 of 10 bytes gone, the next call starts at the fifth
        // with 6 left.
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return {};
}

documentfile::Status File::setMode(unsigned mode) const {
    // Unlike the mode given to open, this one is not cut by the umask; a caller who wants that
    // takes currentUmask off first.
    if (::fchmod(fdOf(handle_), static_cast<mode_t>(mode)) != 0) return systemReason();
    return {};
}

void File::offerOwner(unsigned owner, unsigned group) const {
    struct stat st {};
    if (::fstat(fdOf(handle_), &st) != 0 || (st.st_uid == owner && st.st_gid == group)) return;
    // Only root may give a file away; anyone else's new file stays theirs.
    if (::fchown(fdOf(handle_), owner, group) != 0) return;
}

documentfile::Status File::flush() const {
    if (::fsync(fdOf(handle_)) != 0) return systemReason();
    return {};
}

documentfile::Status File::close() {
    // Both fields are emptied before the system call, so a second close or the destructor does
    // nothing, even after a failure. Closing the number again could hit a descriptor opened since.
    const bool owned = std::exchange(owned_, false);
    const int fd = fdOf(std::exchange(handle_, -1));
    if (!owned || fd < 0) return {};
    if (::close(fd) != 0) return systemReason();
    return {};
}

std::string ownFile() { return documentfile::OWN_FILE; }

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

documentfile::Status checkDirectory(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return systemReason();
    if (!S_ISDIR(st.st_mode)) return documentfile::refused("not a directory");
    return {};
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    // Inode numbers repeat between file systems, so the device must match too. Two hard links
    // count as one file; a path that cannot be looked up matches nothing, not even itself.
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace sysfiles
