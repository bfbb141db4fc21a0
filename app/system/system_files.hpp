#pragma once
// The tool's one way to the system's files and standard streams. This system
// is POSIX (posix_files.cpp); a port to another replaces that file alone.
// A failure gives the system's own reason ("No such file or directory"),
// which the caller puts behind what it was doing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "documentfile/result.hpp"

namespace sysfiles {

enum class FileKind : std::uint8_t { regular, directory, pipe, other, unknown };

struct FileFacts {
    FileKind kind = FileKind::unknown;  // unknown when the system cannot tell
    std::uint64_t size = 0;
};

class PendingFile;

// An open file, closed when the value goes; a standard stream stays open.
class File {
public:
    // Opening a named pipe does not wait for a program to write into it:
    // its first read gives the end at once unless waitForWriter said yes.
    static documentfile::Result<File> openForReading(const std::string& path);
    // An existing file that is no regular file (a device, a named pipe, a
    // socket), opened to be written where it is.
    static documentfile::Result<File> openInPlace(const std::string& path);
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
    documentfile::Result<std::size_t> readSome(std::uint8_t* out, std::size_t n) const;
    // All n bytes, a write cut short by a signal taken up again.
    documentfile::Status writeAll(const std::uint8_t* bytes, std::size_t n) const;
    // The mode (0755, 0644) as it is; the owner where the system lets this
    // program give one.
    documentfile::Status setMode(unsigned mode) const;
    void offerOwner(unsigned owner, unsigned group) const;
    // What was written, on the disk.
    documentfile::Status flush() const;
    // Closed now, saying whether the last of the writes went.
    documentfile::Status close();

private:
    friend class PendingFile;
    File(std::intptr_t handle, bool owned) : handle_(handle), owned_(owned) {}

    std::intptr_t handle_ = -1;
    bool owned_ = false;
};

// A new file being written, seen by no other program until it is put in the
// place of the file it replaces; dropped, it is gone. It has no name where the
// file system allows it (O_TMPFILE); elsewhere its name begins with ".selfdoc-",
// and a signal that ends the program removes it.
class PendingFile {
public:
    static documentfile::Result<PendingFile> create(const std::string& directory);
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    ~PendingFile();

    const File& file() const { return file_; }
    // Closed, then put in the place of `path` in one step, whatever was there.
    documentfile::Status replace(const std::string& path);

private:
    PendingFile(File file, std::string directory, std::string name)
        : file_(std::move(file)), directory_(std::move(directory)), name_(std::move(name)) {}

    File file_;
    std::string directory_;
    std::string name_;  // empty while it has no name
};

// What an output path leads to, its links followed.
struct OutputPlace {
    enum class Kind : std::uint8_t {
        absent,          // nothing yet: a new file goes to `path`
        regular,         // a regular file, replaced whole at `path`
        inPlace,         // a device, a named pipe or a socket: written where it is
        standardOutput,  // the file standard output already writes (/dev/stdout)
        directory,
    };
    Kind kind = Kind::absent;
    std::string path;  // where the links lead (for a regular or absent file)
    unsigned mode = 0, owner = 0, group = 0;  // of a regular file
};
documentfile::Result<OutputPlace> outputPlace(const std::string& path);

// The umask now, for a new file's mode.
unsigned currentUmask();

// The running program's own file, to read the document it carries or to
// know it is not to be overwritten.
std::string ownFile();

// Whether the path names an existing directory (also through a link).
bool isDirectory(const std::string& path);
// Whether the path names an existing directory; if not, why not.
documentfile::Status checkDirectory(const std::string& path);
// Whether both paths name one existing file (also through a link).
bool sameFile(const std::string& a, const std::string& b);

}  // namespace sysfiles
