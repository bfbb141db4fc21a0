/*
 * Scans the text once for line starts, so that a later look-up is a binary search plus a count
 * within one line. The index keeps only a view: the text must outlive it.
 */
#include "builder/source_index.hpp"

#include <algorithm>

namespace builder {

std::string locatedText(const std::string& fileName, const SourcePlace& at, const std::string& message) {
    return fileName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + message;
}

SourceIndex::SourceIndex(std::string_view text) : text_(text) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps onto the LF so the pair ends one line: "ab\r\nc" gives starts 0 and 4.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\n' || text[i] == '\r') lineStarts_.push_back(i + 1);
    }
}

SourcePlace SourceIndex::placeOf(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const std::size_t line = static_cast<std::size_t>(after - lineStarts_.begin());
    SourcePlace place{line, 1};
    for (std::size_t i = lineStarts_[line - 1]; i < offset; ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++place.column;
    return place;
}

}  // namespace builder
