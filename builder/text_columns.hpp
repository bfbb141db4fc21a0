#pragma once
// Plain texts laid out in columns (tables of fixed-width fields, lists of
// options and their descriptions): where a row's columns stand, found by the
// gaps of two or more blanks between them, and kept where the builder changes
// the row: a wrapped row goes on under its column, and a character spelled in
// more cells (or fewer) than the columns it takes on a terminal takes them
// from the gap after it.
#include <cstddef>
#include <string_view>

#include "builder/cell_writer.hpp"

namespace builder {

// The column where the text after the last gap before cells[breakAt]
// begins, or 0 when there is no gap there. Two blanks after a sentence's
// stop are the sentence's, not a gap.
std::size_t columnBefore(const Cells& cells, std::size_t from, std::size_t breakAt);

// Appends the cells of `utf8` (no control characters), at byte `offset` of
// the source, keeping each field that a gap follows as wide as it is on a
// terminal. A gap longer than `longestGap` (wider than a row: it makes the
// same rows at any length) is made shorter by whole tab stops.
void addKeepingColumns(CellWriter& writer, std::string_view utf8, std::size_t offset, std::size_t longestGap,
                       Cells& cells);

}  // namespace builder
