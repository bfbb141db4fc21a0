#pragma once
// The tool's one way to the system's files and standard streams. This system
// is POSIX (posix_files.cpp); a port to another replaces that file alone.
// A failure gives the system's own reason ("No such file or directory"),
// which the caller puts behind what it was doing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "documentfile/result.hpp"

namespace sysfiles {

enum class FileKind : std::uint8_t { regular, directory, pipe, other, unknown };

struct FileFacts {
    FileKind kind = FileKind::unknown;  // unknown when the system cannot tell
    std::uint64_t size = 0;
};

struct TemporaryFile;

// An open file, closed when the value goes; a standard stream stays open.
class File {
public:
    // Opening a named pipe does not wait for a program to write into it:
    // its first read gives the end at once unless waitForWriter said yes.
    static app::Result<File> openForReading(const std::string& path);
    // A new file in `directory` whose name, beginning with `prefix`, no other
    // file has; only its owner may read it until setMode.
    static app::Result<TemporaryFile> createTemporary(const std::string& directory, const std::string& prefix);
    static File standardInput();
    static File standardOutput();

    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    FileFacts facts() const;
    bool isTerminal() const;
    // Whether a pipe has something to read, or a writer that has come and
    // gone, within `milliseconds` (-1: as long as it takes).
    bool waitForWriter(int milliseconds) const;
    // Exactly n bytes at offset, or false.
    bool readAt(std::uint64_t offset, std::size_t n, std::uint8_t* out) const;
    // Up to n bytes on from the last read; 0 at the end.
    app::Result<std::size_t> readSome(std::uint8_t* out, std::size_t n) const;
    // All n bytes, a write cut short by a signal taken up again.
    app::Status writeAll(const std::uint8_t* bytes, std::size_t n) const;
    // The mode (0755, 0644) less the umask.
    app::Status setMode(unsigned mode) const;
    // What was written, on the disk.
    app::Status flush() const;
    // Closed now, saying whether the last of the writes went.
    app::Status close();

private:
    File(std::intptr_t handle, bool owned) : handle_(handle), owned_(owned) {}

    std::intptr_t handle_ = -1;
    bool owned_ = false;
};

struct TemporaryFile {
    File file;
    std::string path;
};

// The running program's own file, to read the document it carries or to
// know it is not to be overwritten.
std::string ownFile();

// `from` put in the place of `to` in one step, whatever `to` was.
app::Status replaceFile(const std::string& from, const std::string& to);
void removeFile(const std::string& path);
// Whether the path names an existing directory (also through a link).
bool isDirectory(const std::string& path);
// Whether the path names an existing directory; if not, why not.
app::Status checkDirectory(const std::string& path);
// Whether both paths name one existing file (also through a link).
bool sameFile(const std::string& a, const std::string& b);

}  // namespace sysfiles
