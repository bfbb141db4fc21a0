#pragma once
// The text of a file as UTF-8, whatever it was written in: UTF-8 with or
// without a byte order mark, UTF-16 with one, code page 437 or the encoding
// the author names, or else Windows-1252, the usual encoding of a text that
// is not UTF-8.
#include <string>
#include <string_view>

#include "documentfile/result.hpp"

namespace builder {

struct SourceText {
    std::string_view utf8;  // without a byte order mark; into the bytes, or the converted text
    std::string note;       // for standard error: how the text was read, when it was a guess
};

// The name that stands for code page 437 where an encoding is named.
constexpr const char* CODE_PAGE_437 = "CP437";

// `encoding` is an iconv name, CODE_PAGE_437, or empty to recognise the text
// as above. UTF-8 is not copied: the text is a part of `bytes`; any other
// encoding is converted into `converted`, which the text is then a view of.
documentfile::Result<SourceText> decodeSource(std::string_view bytes, const std::string& fileName, const std::string& encoding,
                                     std::string& converted);

// Code page 437 as UTF-8: bytes from 80h, 7Fh and the control bytes a text
// gives no meaning are their glyphs; tab, line ends, form feed, backspace,
// escape and NUL stay what they are.
std::string utf8FromCp437(std::string_view bytes);

// Whether the decoded text is text; refused for a NUL byte, or for more
// control characters than a text holds.
documentfile::Status checkIsText(std::string_view utf8, const std::string& fileName);

bool validUtf8(std::string_view text);

}  // namespace builder
