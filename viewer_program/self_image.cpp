#include "viewer_program/self_image.hpp"

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "documentfile/own_file.hpp"
#include "documentfile/trailer.hpp"

// Where this program's first page is mapped: its ELF header (the linker's).
extern "C" const std::uint8_t __ehdr_start[];

namespace viewerprogram {

namespace {

// What went wrong, and the system's reason when there is one.
SelfImage failure(const char* what, int error = 0) {
    char line[160];
    std::snprintf(line, sizeof line, error != 0 ? "%s: %s" : "%s", what, std::strerror(error));
    SelfImage self;
    self.problem = line;
    return self;
}

std::uintptr_t pageSize() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }

// Whether the file at `fd` begins as this program does in memory: then it is
// this program, or a document that carries the very same viewer.
bool startsAsThisProgram(int fd) {
    std::uint8_t first[4096];  // headers and the start of the code, read-only and never relocated
    return pread(fd, first, sizeof first, 0) == static_cast<ssize_t>(sizeof first) &&
           std::memcmp(first, __ehdr_start, sizeof first) == 0;
}

// The path this program was started by opens in a few microseconds, where
// the first open of /proc/self/exe in a process costs procfs some 25. It is
// taken where the one who started the program is trusted (not a set-user-ID
// start) and the file it names begins as this program; otherwise the file
// is found through /proc.
int openOwnFile() {
    const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (getauxval(AT_SECURE) == 0 && started != nullptr) {
        const int fd = open(started, O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && startsAsThisProgram(fd)) return fd;
        if (fd >= 0) close(fd);
    }
    return open(documentfile::OWN_FILE, O_RDONLY | O_CLOEXEC);
}

}  // namespace

SelfImage mapSelfImage() {
    const int fd = openOwnFile();
    if (fd < 0) return failure("cannot open this program's own file", errno);
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(documentfile::TRAILER_SIZE)) {
        close(fd);
        return failure("this program carries no document: its file is too short for a selfdoc trailer");
    }
    const std::size_t fileSize = static_cast<std::size_t>(st.st_size);
    void* mapping = mmap(nullptr, fileSize, PROT_READ, MAP_PRIVATE, fd, 0);
    const int mapError = errno;
    if (mapping == MAP_FAILED) {
        close(fd);
        return failure("cannot map this program's own file", mapError);
    }

    const auto* file = static_cast<const std::uint8_t*>(mapping);
    const documentfile::Result<std::uint64_t> trailer = documentfile::readTrailer(file + fileSize - documentfile::TRAILER_SIZE, fileSize);
    if (!trailer.ok()) {
        close(fd);
        if (trailer.failure().kind == documentfile::Diagnostic::Kind::unrecognised)
            return failure("this program carries no document: no selfdoc trailer at its end");
        return failure(trailer.error().c_str());
    }
    SelfImage self;
    self.ok = true;
    self.size = static_cast<std::size_t>(trailer.value());
    self.fileOffset = fileSize - documentfile::TRAILER_SIZE - self.size;
    self.image = file + self.fileOffset;
    self.file = fd;
    self.fileOpen = true;
    return self;
}

bool readSelfImage(const SelfImage& self, std::uint8_t* into, std::size_t count, std::size_t offset) {
    while (count > 0) {
        const ssize_t got = pread(self.file, into, count, static_cast<off_t>(self.fileOffset + offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        offset += static_cast<std::size_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

void closeSelfFile(SelfImage& self) {
    if (self.fileOpen) close(self.file);
    self.fileOpen = false;
}

void releasePages(const std::uint8_t* begin, const std::uint8_t* end) {
    // Whole pages only: the partial ones at either end stay.
    const std::uintptr_t mask = pageSize() - 1;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + mask) & ~mask;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~mask;
    if (last > first) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace viewerprogram
