#pragma once
// GitHub takes a table whose delimiter row has one or two dashes a column
// ("|-|:-|"); md4c wants three. The text md4c reads has such rows widened,
// and a place in it maps back to its place in the source.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace builder::markdown {

struct ParsedText {
    std::string text;  // ends in a NUL, which md4c reads past some texts
    struct Widened {
        std::size_t end;    // where the widened row ends in text
        std::size_t added;  // the bytes added up to there
    };
    std::vector<Widened> widened;

    // The source offset of text[at].
    std::size_t sourceOffset(std::size_t at) const;
};

ParsedText withDelimiterRowsWidened(std::string_view source);

}  // namespace builder::markdown
