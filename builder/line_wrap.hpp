#pragma once
// The one place where text is wrapped to the screen: cells in, rows out, each
// row at most `width` columns as the viewer draws it, breaking at blanks and
// cutting only a word longer than the row.
//
// A row's width counts every cell, the two toggle codes of each colour run
// (shown as glyphs when pages go through standard output) and its marks, so a
// row fits the 80 columns in every way the viewer draws it.
#include <cstddef>

#include "builder/cells.hpp"

namespace builder {

// The mark that ends a row whose text goes on, unbroken, on the next.
constexpr std::uint8_t CONTINUED = 0xAF;  // »

struct WrapShape {
    std::size_t width = 80;
    Cells first;                    // the first row begins with this: indent, bullet, bar
    Cells next;                     // every following row begins with this
    std::uint8_t marks = NO_MARK;   // carried by the first row
    bool markCuts = false;          // each row of a cut word but its last ends in » at the
                                    // row's last column, so an address reads as going on
};

// Appends the rows of `text` to `out`. Blanks where a row breaks are dropped;
// other blanks stay as they are. Empty text gives one row of the prefix alone.
void wrapCells(const Cells& text, const WrapShape& shape, Rows& out);

// The cells of `text` row after row, each cut when full, blanks and all (code
// that must keep every column); rows after the first begin with shape.next.
void cutCells(const Cells& text, const WrapShape& shape, Rows& out);

// A line of code on as many rows as it needs, every column kept: each row
// but the last ends in `mark` at the row's last column, the line broken after
// a blank where one is in the row's second half and cut where none is; rows
// after the first begin with shape.next.
void foldCells(const Cells& text, const WrapShape& shape, Cell mark, Rows& out);

// An empty row inside containers: their prefix without its trailing blanks,
// so a quote's bar goes on through it.
Row blankRow(const Cells& prefix);

// The width of a row as described above.
std::size_t drawnWidth(const Row& row);

}  // namespace builder
