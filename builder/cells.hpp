#pragma once
// What the text and Markdown formats make before they become line records: a
// row of code page 437 cells, each in the body's colour or in one of the
// three colour runs, and the section marks the row carries.
#include <cstdint>
#include <vector>

namespace builder {

// The colour of a cell: the body, or the run of toggle pair 1, 2 or 3.
enum class Run : std::uint8_t { body = 0, first = 1, second = 2, third = 3 };

struct Cell {
    std::uint8_t byte = 0x20;  // a code page 437 glyph, never a tab or a mark
    Run run = Run::body;
    bool glued = false;        // a blank where no row may break: a no-break space, inside code
};

using Cells = std::vector<Cell>;

// The sections F2 and F3 jump to: a bit each, so one row may carry both.
enum SectionMark : std::uint8_t { NO_MARK = 0, F2_MARK = 1, F3_MARK = 2 };

struct Row {
    Cells cells;
    std::uint8_t marks = NO_MARK;
};

using Rows = std::vector<Row>;

// Cells of one run from code page 437 bytes.
inline Cells cellsOf(const char* bytes, Run run = Run::body) {
    Cells cells;
    for (; *bytes; ++bytes) cells.push_back({static_cast<std::uint8_t>(*bytes), run});
    return cells;
}

}  // namespace builder
