#pragma once
// A document as it was read from a file of one of the forms selfdoc knows:
// its image, where its records start in it, and which form held it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "documentfile/result.hpp"

namespace documentfile {

// Anything larger is no document: a native image holds at most 65535 records
// of 255 bytes, a DOS one fits a 64 KB segment; an executable is a few MB.
constexpr std::uint64_t LARGEST_DOCUMENT_FILE = 256u << 20;

enum class DocumentForm { selfDisplaying, dosOriginal, dosOwn, webPage, dosAndWindows };

struct Document {
    DocumentForm form = DocumentForm::selfDisplaying;
    std::vector<std::uint8_t> image;  // from the jump/zero bytes at image offset 0
    std::size_t recordsOffset = 0;
};

// The document, or why there is none: a file of none of the forms is
// Diagnostic::Kind::unrecognised, one of a form but not well made refused.
using LoadedDocument = Result<Document>;

}  // namespace documentfile
