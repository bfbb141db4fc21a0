#pragma once
// Where a byte of the decoded text stands, as LINE:COLUMN: lines end in LF,
// CR LF or CR, columns count characters from 1. Asked only for the few
// places a message names, so nothing is kept per line: each answer reads on
// from the last one asked, or from the start.
#include <cstddef>
#include <string>
#include <string_view>

namespace builder {

// A place in the source text: line and column from 1, the column counted in
// characters.
struct SourcePlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

// "FILE:LINE:COLUMN: message"
std::string locatedText(const std::string& fileName, const SourcePlace& at, const std::string& message);

class SourceIndex {
public:
    explicit SourceIndex(std::string_view text) : text_(text) {}
    SourcePlace placeOf(std::size_t offset) const;
    std::string_view text() const { return text_; }

private:
    std::string_view text_;
    // The start of the line of the last place asked for, and its number.
    mutable std::size_t lineStart_ = 0;
    mutable std::size_t line_ = 1;
};

}  // namespace builder
