#pragma once
// The text of a file as UTF-8, whatever it was written in: UTF-8 with or
// without a byte order mark, UTF-16 with one, the encoding the author names,
// or else Windows-1252, the usual encoding of a text that is not UTF-8.
#include <string>
#include <string_view>

#include "documentfile/result.hpp"

namespace builder {

struct SourceText {
    std::string utf8;  // without a byte order mark
    std::string note;  // for standard error: how the text was read, when it was a guess
};

// `encoding` is an iconv name, or empty to recognise the text as above.
app::Result<SourceText> decodeSource(std::string_view bytes, const std::string& fileName, const std::string& encoding);

// Whether the decoded text is text; refused for a NUL byte, or for more
// control characters than a text holds.
app::Status checkIsText(std::string_view utf8, const std::string& fileName);

bool validUtf8(std::string_view text);

}  // namespace builder
