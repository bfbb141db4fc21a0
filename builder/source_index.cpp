/*
 * Turns byte offsets into lines and columns by scanning the text, resuming at the cached line
 * start.
 */
#include "builder/source_index.hpp"

#include <algorithm>

namespace builder {

std::string locatedText(const std::string& fileName, const SourcePlace& at, const std::string& message) {
    return fileName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + message;
}

SourcePlace SourceIndex::placeOf(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    // The scan only moves forward, so an earlier line means starting again.
    if (offset < lineStart_) {
        lineStart_ = 0;
        line_ = 1;
    }
    for (std::size_t i = lineStart_; i < offset; ++i) {
        // A CR LF ends its line at the LF.
        if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') continue;
        if (text_[i] == '\n' || text_[i] == '\r') {
            lineStart_ = i + 1;
            ++line_;
        }
    }
    SourcePlace place{line_, 1};
    // UTF-8 continuation bytes (10xxxxxx) are skipped: a two-byte é advances the column once.
    for (std::size_t i = lineStart_; i < offset; ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++place.column;
    return place;
}

}  // namespace builder
