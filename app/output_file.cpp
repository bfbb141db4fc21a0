#include "app/output_file.hpp"

#include "app/document_file.hpp"
#include "app/own_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}


mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

Status writeWithMode(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts, mode_t mode);

constexpr std::size_t WRITE_PIECE = 64 * 1024;

}  // namespace

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, bytes, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

Status writeExecutable(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts) {
    return writeWithMode(path, parts, 0755);
}

Status writePlainFile(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts) {
    return writeWithMode(path, parts, 0644);
}

namespace {

Status writeWithMode(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts, mode_t mode) {
    std::string temporary = directoryOf(path) + "/.selfdoc-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return refused("cannot create a file in " + directoryOf(path) + ": " + std::strerror(errno));
    std::string error;
    for (const auto& part : parts) {
        // In pieces: the page cache then keeps the file in small folios, and a
        // document that maps itself has only the few it reads resident, where
        // one large folio of a single big write would come in whole.
        for (std::size_t at = 0; at < part.size() && error.empty(); at += WRITE_PIECE) {
            if (!writeAll(fd, part.data() + at, std::min(WRITE_PIECE, part.size() - at)))
                error = std::string("cannot write: ") + std::strerror(errno);
        }
        if (!error.empty()) break;
    }
    if (error.empty() && ::fchmod(fd, mode & ~currentUmask()) != 0)
        error = std::string("cannot set the mode: ") + std::strerror(errno);
    if (error.empty() && ::fsync(fd) != 0) error = std::string("cannot write: ") + std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = std::string("cannot write: ") + std::strerror(errno);
    if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = std::string("cannot replace it: ") + std::strerror(errno);
    if (error.empty()) return {};
    ::unlink(temporary.c_str());
    return refused(error);
}

}  // namespace

Status outputConflict(const std::string& output, const std::string& input, const std::string& inputIs) {
    if (sameFile(output, input)) return refused(output + " is " + inputIs + "; choose another -o");
    if (sameFile(output, OWN_FILE)) return refused(output + " is this selfdoc program; choose another -o");
    return {};
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return refused(std::string("cannot open: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return refused("a directory, not a file");
    }
    Result<std::vector<std::uint8_t>> read = readWholeStream(fd);
    ::close(fd);
    return read;
}

Result<std::vector<std::uint8_t>> readWholeStream(int fd) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refused(std::string("cannot read: ") + std::strerror(errno));
        if (got == 0) return bytes;
        if (bytes.size() + static_cast<std::uint64_t>(got) > LARGEST_DOCUMENT_FILE)
            return refused("more than " + std::to_string(LARGEST_DOCUMENT_FILE >> 20) + " MB, larger than any document");
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

}  // namespace app
