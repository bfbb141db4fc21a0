#include "app/output_file.hpp"

#include <algorithm>

#include "app/cli.hpp"
#include "app/document_file.hpp"
#include "app/system/system_files.hpp"

namespace app {

namespace {

using sysfiles::File;

// The temporary file is created in this directory, because a rename cannot cross file systems.
// "doc" gives ".", "/doc" gives "/" and "out/doc" gives "out".
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A part of 150000 bytes goes out as 65536, 65536 and 18928.
constexpr std::size_t WRITE_PIECE = 64 * 1024;

// How long a named pipe may stay silent before the wait for its writer is told.
constexpr int PIPE_NOTICE_MS = 500;

documentfile::Status writeParts(const File& file, const std::vector<std::vector<std::uint8_t>>& parts) {
    // In pieces: the page cache then keeps the file in small folios, and a
    // document that maps itself has only the few it reads resident, where
    // one large folio of a single big write would come in whole.
    for (const auto& part : parts)
        for (std::size_t at = 0; at < part.size(); at += WRITE_PIECE)
            if (documentfile::Status written = file.writeAll(part.data() + at, std::min(WRITE_PIECE, part.size() - at));
                !written.ok())
                return documentfile::refused("cannot write: " + written.error());
    return {};
}

// A document is no text for a terminal to show: it goes to a file or a pipe.
documentfile::Status writeInPlace(const File& out, const std::vector<std::vector<std::uint8_t>>& parts) {
    if (out.isTerminal())
        return documentfile::refused("a terminal takes no document; send it to a file or a program, as in: -o - > FILE");
    return writeParts(out, parts);
}

// An existing file keeps who may read and write it (and a program can still
// be run by whoever may read it); a new one has the mode less the umask.
unsigned modeFor(const sysfiles::OutputPlace& place, unsigned mode) {
    if (place.kind != sysfiles::OutputPlace::Kind::regular) return mode & ~sysfiles::currentUmask();
    const unsigned runnable = (mode & 0111) != 0 ? (place.mode & 0444) >> 2 : 0;
    return place.mode | runnable;
}

// Written whole beside the file, then put in its place: a failure or a
// signal midway leaves the old file as it was.
documentfile::Status replaceWhole(const sysfiles::OutputPlace& place, const std::vector<std::vector<std::uint8_t>>& parts,
                    unsigned mode) {
    const std::string directory = directoryOf(place.path);
    documentfile::Result<sysfiles::PendingFile> created = sysfiles::PendingFile::create(directory);
    if (!created.ok()) return documentfile::refused("cannot create a file in " + directory + ": " + created.error());
    sysfiles::PendingFile& pending = created.value();
    if (documentfile::Status written = writeParts(pending.file(), parts); !written.ok()) return written;
    if (place.kind == sysfiles::OutputPlace::Kind::regular) pending.file().offerOwner(place.owner, place.group);
    if (documentfile::Status moded = pending.file().setMode(modeFor(place, mode)); !moded.ok())
        return documentfile::refused("cannot set the mode: " + moded.error());
    if (documentfile::Status flushed = pending.file().flush(); !flushed.ok()) return documentfile::refused("cannot write: " + flushed.error());
    if (documentfile::Status replaced = pending.replace(place.path); !replaced.ok())
        return documentfile::refused("cannot replace it: " + replaced.error());
    return {};
}

// What is at the path decides, as it does for cp: a device, a named pipe or
// a socket is written where it is, a link is followed to its file.
documentfile::Status writeWithMode(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts, unsigned mode) {
    if (path == STANDARD_STREAM_PATH) return writeInPlace(File::standardOutput(), parts);
    const documentfile::Result<sysfiles::OutputPlace> place = sysfiles::outputPlace(path);
    if (!place.ok()) return documentfile::refused("cannot write there: " + place.error());
    switch (place.value().kind) {
    case sysfiles::OutputPlace::Kind::standardOutput: return writeInPlace(File::standardOutput(), parts);
    case sysfiles::OutputPlace::Kind::directory: return documentfile::refused("a directory, not a file");
    case sysfiles::OutputPlace::Kind::inPlace: {
        documentfile::Result<File> opened = File::openInPlace(path);
        if (!opened.ok()) return documentfile::refused("cannot open: " + opened.error());
        if (documentfile::Status written = writeInPlace(opened.value(), parts); !written.ok()) return written;
        if (documentfile::Status closed = opened.value().close(); !closed.ok()) return documentfile::refused("cannot write: " + closed.error());
        return {};
    }
    case sysfiles::OutputPlace::Kind::absent:
    case sysfiles::OutputPlace::Kind::regular: break;
    }
    return replaceWhole(place.value(), parts, mode);
}

}  // namespace

documentfile::Status writeExecutable(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts) {
    return writeWithMode(path, parts, 0755);
}

documentfile::Status writePlainFile(const std::string& path, const std::vector<std::vector<std::uint8_t>>& parts) {
    return writeWithMode(path, parts, 0644);
}

bool isFileByName(const std::string& path) {
    if (path == STANDARD_STREAM_PATH) return false;
    const documentfile::Result<sysfiles::OutputPlace> place = sysfiles::outputPlace(path);
    return place.ok() && place.value().kind == sysfiles::OutputPlace::Kind::regular;
}

documentfile::Status outputConflict(const std::string& output, const std::string& input, const std::string& inputIs) {
    if (output == STANDARD_STREAM_PATH) return {};
    if (sysfiles::isDirectory(output))
        return documentfile::refused(output + " is a directory; -o names the file to write, as in -o " +
                       (output.back() == '/' ? output : output + "/") + "NAME");
    if (sysfiles::sameFile(output, input)) return documentfile::refused(output + " is " + inputIs + "; choose another -o");
    if (sysfiles::sameFile(output, sysfiles::ownFile())) return documentfile::refused(output + " is this selfdoc program; choose another -o");
    return {};
}

documentfile::Result<std::vector<std::uint8_t>> readWholeFile(const std::string& path, void (*whileWaiting)(const std::string& path)) {
    const documentfile::Result<File> opened = File::openForReading(path);
    if (!opened.ok()) return documentfile::refused("cannot open: " + opened.error());
    const sysfiles::FileKind kind = opened.value().facts().kind;
    if (kind == sysfiles::FileKind::directory) return documentfile::refused("a directory, not a file");
    if (kind == sysfiles::FileKind::pipe && !opened.value().waitForWriter(PIPE_NOTICE_MS)) {
        if (whileWaiting) whileWaiting(path);
        opened.value().waitForWriter(-1);
    }
    return readWholeStream(opened.value());
}

documentfile::Result<std::vector<std::uint8_t>> readTextInput(const std::string& path, const std::string& command,
                                                const std::string& pipedExample) {
    if (path != STANDARD_STREAM_PATH) {
        documentfile::Result<std::vector<std::uint8_t>> bytes = readWholeFile(path, noteWaitingForWriter);
        if (!bytes.ok()) return documentfile::refused(path + ": " + bytes.error());
        return bytes;
    }
    if (File::standardInput().isTerminal())
        return documentfile::refused(command + " -: standard input is the terminal; pipe a text into it, as in: " + pipedExample);
    documentfile::Result<std::vector<std::uint8_t>> bytes = readWholeStream(File::standardInput());
    if (!bytes.ok()) return documentfile::refused(std::string(STANDARD_INPUT_NAME) + ": " + bytes.error());
    return bytes;
}

documentfile::Result<std::vector<std::uint8_t>> readWholeStream(const File& stream) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const documentfile::Result<std::size_t> got = stream.readSome(chunk, sizeof chunk);
        if (!got.ok()) return documentfile::refused("cannot read: " + got.error());
        if (got.value() == 0) return bytes;
        if (bytes.size() + static_cast<std::uint64_t>(got.value()) > documentfile::LARGEST_DOCUMENT_FILE)
            return documentfile::refused("more than " + std::to_string(documentfile::LARGEST_DOCUMENT_FILE >> 20) + " MB, larger than any document");
        bytes.insert(bytes.end(), chunk, chunk + got.value());
    }
}

}  // namespace app
