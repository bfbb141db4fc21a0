#pragma once
// Loading a document from a file, in any of the forms selfdoc knows:
//  - our self-displaying file: [executable][image][trailer], the trailer being
//    "SELFDOC1", the image length (u32 LE) and a u32 0; records at image offset 2Ah;
//  - a DOS program file of the original layout: a 64-byte MZ header, the image
//    from file offset 40h, the records at image offset FD3h;
//  - our own DOS program file: the same, with "SD" at image offsets 0Dh-0Eh and
//    the records' image offset (LE) at 0Fh-10h;
//  - our program for DOS and Windows (.EXE): our own DOS program file, then a
//    Windows console program (app/exe_program.hpp), then a trailer whose last
//    u32 is the DOS image's file offset, 40h;
//  - a web page made by selfdoc, its image base64 (and gzip) inside it
//    (documentfile/page_document.hpp).
// The image is handed on as it is; documentfile/image_check.hpp decides whether it can be shown.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "documentfile/document.hpp"
#include "documentfile/result.hpp"
#include "documentfile/trailer.hpp"

namespace app {

// Reads n bytes at offset into out; false when they cannot be read.
using ReadAt = std::function<bool(std::uint64_t offset, std::size_t n, std::uint8_t* out)>;

// The document in a file of `size` bytes read through `readAt`.
documentfile::LoadedDocument parseDocument(std::uint64_t size, const ReadAt& readAt);
documentfile::LoadedDocument parseDocument(const std::vector<std::uint8_t>& file);
// The document in the file `path`, or on standard input for "-".
documentfile::LoadedDocument loadDocumentFile(const std::string& path);

// How many leading bytes of `file` are the executable: all of them, unless a
// well-formed trailer ends the file, in which case the image and trailer go.
std::size_t executableLength(const std::vector<std::uint8_t>& file);

const char* formName(documentfile::DocumentForm form);

}  // namespace app
