#pragma once
// A Markdown table on the screen: drawn with the box characters, its cells'
// text wrapped inside narrower columns when it is too wide (words kept
// whole, every column at a useful width), the header in the body's colour
// and then no blanks beside the cells' text when only that makes it fit;
// otherwise each row as a short block of "column: value" lines.
#include <cstddef>
#include <vector>

#include "builder/cells.hpp"

namespace builder::markdown {

enum class Align { left, center, right };

struct Table {
    std::vector<Align> aligns;          // one a column, from the header's cells
    std::vector<std::vector<Cells>> rows;  // the header row first
    bool headed = true;                    // false: the first row is a row like the others
};

// Appends the table's rows, each beginning with `prefix` (quote bars, list
// indents); the first row carries `marks`.
void layOutTable(const Table& table, const Cells& prefix, std::size_t width, std::uint8_t marks, Rows& out);

}  // namespace builder::markdown
