/*
 * Finds out which form a document file has and returns its image together with the offset where
 * its records begin. The trailer at the end is tried first, then the signature at the start, and a
 * separate parser handles each of the trailer, DOS and web page cases. Bytes are fetched through a
 * ReadAt callback, so an opened file and standard input held in memory take the same path. A
 * trailer failure of the kind unrecognised lets the search go on, while another kind ends it.
 */
#include "app/document_file.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/output_file.hpp"
#include "documentfile/page_document.hpp"
#include "app/system/system_files.hpp"
#include "core/document/image_layout.hpp"

namespace app {

namespace {

using layout::MZ_HEADER_SIZE;
using layout::OWN_MARK_OFFSET;
using layout::OWN_RECORDS_OFFSET_FIELD;
// A DOS header gives its own length in paragraphs of 16 bytes, so 64 bytes count as 4.
constexpr std::uint16_t MZ_HEADER_PARAGRAPHS = MZ_HEADER_SIZE / 16;

// The caller has already set the form, and the records offset where it is known; only the image is
// filled in here. The whole length is allocated before the read, so it must have been bounded
// beforehand.
documentfile::LoadedDocument readImage(std::uint64_t offset, std::uint64_t length, const ReadAt& readAt,
                         documentfile::Document document) {
    document.image.resize(length);
    if (length > 0 && !readAt(offset, length, document.image.data()))
        return documentfile::refused("cannot read the document image");
    return document;
}

// The image of a file of both programs is the DOS program's, which says
// where its records start.
documentfile::LoadedDocument placeDosImage(documentfile::LoadedDocument loaded) {
    // A failed read passes through unchanged, which lets parseTrailerForm nest readImage directly
    // in this call.
    if (!loaded.ok()) return loaded;
    documentfile::Document document = loaded.value();
    const std::vector<std::uint8_t>& image = document.image;
    // The size test stands first so that the two-byte offset field is known to lie inside the
    // image before it is read.
    if (image.size() < OWN_RECORDS_OFFSET_FIELD + 2 || image[OWN_MARK_OFFSET] != 'S' || image[OWN_MARK_OFFSET + 1] != 'D')
        return documentfile::refused("the selfdoc trailer places an image that is no DOS program's made by selfdoc");
    // Low byte first: the bytes 34h 12h give the offset 1234h.
    document.recordsOffset = image[OWN_RECORDS_OFFSET_FIELD] | (image[OWN_RECORDS_OFFSET_FIELD + 1] << 8);
    return document;
}

// Takes the trailer's result, not just the place, so that a damaged trailer's own failure reaches
// the user. An image before the trailer has its records at the fixed native offset; otherwise the
// image is the DOS program's and its records offset must be read from it.
documentfile::LoadedDocument parseTrailerForm(const documentfile::Result<documentfile::ImagePlace>& trailer, const ReadAt& readAt) {
    if (!trailer.ok()) return trailer.failure();
    const documentfile::ImagePlace& place = trailer.value();
    documentfile::Document document;
    if (!place.beforeTrailer) {
        document.form = documentfile::DocumentForm::dosAndWindows;
        return placeDosImage(readImage(place.offset, place.length, readAt, std::move(document)));
    }
    document.form = documentfile::DocumentForm::selfDisplaying;
    document.recordsOffset = layout::NATIVE_RECORDS_OFFSET;
    return readImage(place.offset, place.length, readAt, std::move(document));
}

documentfile::LoadedDocument parseDosForm(std::uint64_t size, const ReadAt& readAt) {
    // Room for the file header and the start of the image up to the end of its records offset
    // field, so one read is enough to tell the two DOS layouts apart.
    std::uint8_t header[MZ_HEADER_SIZE + OWN_RECORDS_OFFSET_FIELD + 2] = {};
    if (size < MZ_HEADER_SIZE) return documentfile::refused("a DOS program file too short for its 64-byte header");
    const std::size_t headLength = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof header));
    if (!readAt(0, headLength, header)) return documentfile::refused("cannot read the DOS program header");
    const unsigned paragraphs = header[0x08] | (header[0x09] << 8);
    if (paragraphs != MZ_HEADER_PARAGRAPHS)
        return documentfile::refused("a DOS program file with a header of " + std::to_string(paragraphs) +
                       " paragraphs; a document's header is 4 paragraphs (64 bytes)");
    const std::uint8_t* image = header + MZ_HEADER_SIZE;
    documentfile::Document document;
    // A file too short to fill the buffer cannot hold the whole offset field, so it counts as the
    // original layout without its mark being looked at.
    if (headLength == sizeof header && image[OWN_MARK_OFFSET] == 'S' && image[OWN_MARK_OFFSET + 1] == 'D') {
        document.form = documentfile::DocumentForm::dosOwn;
        document.recordsOffset = image[OWN_RECORDS_OFFSET_FIELD] | (image[OWN_RECORDS_OFFSET_FIELD + 1] << 8);
    } else {
        document.form = documentfile::DocumentForm::dosOriginal;
        document.recordsOffset = layout::DOS_RECORDS_OFFSET;
    }
    // The image is everything behind the header: a file of 10000 bytes gives 9936 bytes, read from
    // offset 64.
    return readImage(MZ_HEADER_SIZE, size - MZ_HEADER_SIZE, readAt, std::move(document));
}

// A page is read whole: its image element may stand anywhere in it.
documentfile::LoadedDocument parsePageForm(std::uint64_t size, const ReadAt& readAt) {
    std::string page(static_cast<std::size_t>(size), '\0');
    if (!readAt(0, page.size(), reinterpret_cast<std::uint8_t*>(page.data())))
        return documentfile::unrecognised("cannot read the file");
    return documentfile::parsePageDocument(page);
}

}  // namespace

// The trailer must be tried before the MZ signature, because a Windows program also starts with MZ
// and would otherwise be taken for a plain DOS file.
documentfile::LoadedDocument parseDocument(std::uint64_t size, const ReadAt& readAt) {
    if (size == 0) return documentfile::unrecognised("an empty file, not a document");
    // This limit comes before the parsers allocate buffers by the file's size.
    if (size > documentfile::LARGEST_DOCUMENT_FILE)
        return documentfile::unrecognised("a file of " + std::to_string(size) + " bytes, too large for a document");
    if (size >= documentfile::TRAILER_SIZE) {
        std::uint8_t trailer[documentfile::TRAILER_SIZE];
        if (!readAt(size - documentfile::TRAILER_SIZE, documentfile::TRAILER_SIZE, trailer)) return documentfile::unrecognised("cannot read the file's end");
        const documentfile::Result<documentfile::ImagePlace> read = documentfile::readImagePlace(trailer, size);
        // A trailer that was recognised but is faulty goes on to parseTrailerForm as well, so its
        // error is reported and the file is not tried as another form.
        if (read.ok() || read.failure().kind != documentfile::Diagnostic::Kind::unrecognised)
            return parseTrailerForm(read, readAt);
    }
    std::uint8_t start[16] = {};
    const std::size_t startLength = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof start));
    if (!readAt(0, startLength, start)) return documentfile::unrecognised("cannot read the file's start");
    if (startLength >= 2 && start[0] == 'M' && start[1] == 'Z') return parseDosForm(size, readAt);
    if (documentfile::looksLikePage(start, startLength)) return parsePageForm(size, readAt);
    return documentfile::unrecognised(
        "not a document: no selfdoc trailer at its end, no DOS program header and no web page at its start");
}

documentfile::LoadedDocument parseDocument(const std::vector<std::uint8_t>& file) {
    return parseDocument(file.size(), [&file](std::uint64_t offset, std::size_t n, std::uint8_t* out) {
        // Written as a subtraction because offset + n could overflow; the first test keeps the
        // subtraction from wrapping. With 100 bytes, offset 90 and n 20, 20 is more than the 10
        // left and the read fails.
        if (offset > file.size() || n > file.size() - offset) return false;
        std::memcpy(out, file.data() + offset, n);
        return true;
    });
}

// A document piped in, as `cat notes | selfdoc text -` gives one.
documentfile::LoadedDocument loadStandardInput() {
    // The input is read whole before parsing, since the trailer stands at the end and a pipe
    // cannot be read at an offset.
    const sysfiles::File in = sysfiles::File::standardInput();
    if (in.isTerminal()) return documentfile::unrecognised("a terminal, not a document; pipe one in, as in: cat notes | selfdoc text -");
    const documentfile::Result<std::vector<std::uint8_t>> bytes = readWholeStream(in);
    if (!bytes.ok()) return documentfile::refused(bytes.error());
    return parseDocument(bytes.value());
}

documentfile::LoadedDocument loadDocumentFile(const std::string& path) {
    if (path == STANDARD_STREAM_PATH) return loadStandardInput();
    const documentfile::Result<sysfiles::File> opened = sysfiles::File::openForReading(path);
    if (!opened.ok()) return documentfile::unrecognised("cannot open: " + opened.error());
    const sysfiles::File& file = opened.value();
    const sysfiles::FileFacts facts = file.facts();
    // The kind is settled before the size is used, since parseDocument finds the trailer by
    // counting back from that size.
    if (facts.kind != sysfiles::FileKind::regular)
        return documentfile::unrecognised(facts.kind == sysfiles::FileKind::directory ? "a directory, not a document"
                            : facts.kind == sysfiles::FileKind::pipe    ? "a named pipe, not a document"
                                                                         : "not a regular file");
    return parseDocument(facts.size, [&file](std::uint64_t offset, std::size_t n, std::uint8_t* out) {
        return file.readAt(offset, n, out);
    });
}

// Tells how many leading bytes of a file are program: with an image placed at 80000 in a file of
// 100000 bytes, the answer is 80000. A file without a readable trailer counts as program in full.
std::size_t executableLength(const std::vector<std::uint8_t>& file) {
    if (file.size() < documentfile::TRAILER_SIZE) return file.size();
    const documentfile::Result<documentfile::ImagePlace> read = documentfile::readImagePlace(file.data() + file.size() - documentfile::TRAILER_SIZE, file.size());
    if (!read.ok()) return file.size();
    // A file of both programs is all program: its image is the DOS program's own.
    if (!read.value().beforeTrailer) return file.size() - documentfile::TRAILER_SIZE;
    return static_cast<std::size_t>(read.value().offset);
}

const char* formName(documentfile::DocumentForm form) {
    switch (form) {
        case documentfile::DocumentForm::selfDisplaying: return "selfdoc file (executable, image, trailer)";
        case documentfile::DocumentForm::dosOriginal: return "DOS program file, original layout";
        case documentfile::DocumentForm::dosOwn: return "DOS program file made by selfdoc";
        case documentfile::DocumentForm::webPage: return "web page made by selfdoc";
        case documentfile::DocumentForm::dosAndWindows: return "DOS and Windows program made by selfdoc (.EXE)";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that checks for it can point out a new form left without a name.
    return "";
}

}  // namespace app
