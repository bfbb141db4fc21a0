#pragma once
// Where a byte of the decoded text stands, as LINE:COLUMN: lines end in LF,
// CR LF or CR, columns count characters from 1. Built once per text, asked
// only for the few places a message names.
#include <cstddef>
#include <string_view>
#include <vector>

#include "builder/diagnostics.hpp"

namespace builder {

class SourceIndex {
public:
    explicit SourceIndex(std::string_view text);
    SourcePlace placeOf(std::size_t offset) const;

private:
    std::string_view text_;
    std::vector<std::size_t> lineStarts_;
};

}  // namespace builder
