#include "bench/frame_cost.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

namespace bench {
namespace {

std::size_t digits(int n) {
    std::size_t d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

std::size_t utf8Length(char32_t c) {
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (c < 0x10000) return 3;
    return 4;
}

// CSI n X with n left out when it is 1.
std::size_t csiCount(int n) { return n == 1 ? 3 : 3 + digits(n); }

std::size_t colourParamLength(std::uint32_t colour) {
    if (colour == colourDefault) return 2;  // 39 / 49
    if ((colour & 0xFF000000) == colourIndexed) {
        std::uint32_t n = colour & 0xFF;
        return n < 16 ? 2 : 5 + digits(static_cast<int>(n));  // 3n, 9n / 38;5;n
    }
    std::size_t len = 5;  // 38;2;
    for (int shift : {16, 8, 0}) len += digits(static_cast<int>((colour >> shift) & 0xFF)) + 1;
    return len - 1;
}

// Parameters needed to go from `from` to `to`, and how many there are.
void paramsBetween(const Cell& from, const Cell& to, std::size_t& chars, std::size_t& count) {
    chars = 0;
    count = 0;
    if (from.fg != to.fg) {
        chars += colourParamLength(to.fg);
        ++count;
    }
    if (from.bg != to.bg) {
        chars += colourParamLength(to.bg);
        ++count;
    }
    for (int bit = 0; bit < 5; ++bit) {
        bool was = (from.flags >> bit) & 1;
        bool is = (to.flags >> bit) & 1;
        if (was != is) {
            chars += is ? 1 : 2;  // 1 / 22 ...
            ++count;
        }
    }
}

// The terminal's current colours and flags as a program would keep them.
// Unknown at the start of a frame after the first: the first change is free,
// and so is the foreground of the first glyph when only blanks came before it.
struct Pen {
    std::optional<Cell> attrs;
    bool foregroundKnown = false;
    std::size_t change(const Cell& cell) {
        Cell want = cell;
        want.ch = U' ';
        const bool blank = cell.ch == U' ';
        if (!attrs) {
            attrs = want;
            foregroundKnown = !blank;
            return 0;
        }
        Cell from = *attrs;
        if (blank) {
            // A blank shows only its background (and underline or strike): the
            // foreground and the other flags may stay as they are.
            want.fg = from.fg;
            want.flags = static_cast<std::uint8_t>((from.flags & ~(2 | 16)) | cell.flags);
        } else if (!foregroundKnown) {
            from.fg = want.fg;
            from.flags = static_cast<std::uint8_t>((want.flags & ~(2 | 16)) | (from.flags & (2 | 16)));
            foregroundKnown = true;
        }
        std::size_t cost = penChangeCost(from, want);
        attrs = want;
        return cost;
    }
};

struct Writer {
    int row;
    int col;  // may be cols: the pending wrap after the last column
    Pen pen;
    std::size_t bytes = 0;
};

std::size_t moveTo(const Writer& w, int row, int col, int cols) {
    if (w.col == cols && row == w.row + 1 && col == 0) return 0;  // autowrap
    return cursorMoveCost(w.row, std::min(w.col, cols - 1), row, col);
}

bool blankWithBackground(const Cell& cell, std::uint32_t bg) {
    return cell.ch == U' ' && cell.bg == bg && cell.flags == 0;
}

// Cells of one row written one by one (unchanged cells in a gap are rewritten
// when that is cheaper than moving over them).
void writeCells(Writer& w, const Screen& before, const Screen& after, int row, int from, int to) {
    const int cols = after.cols;
    for (int c = from; c < to; ++c) {
        if (before.at(row, c) == after.at(row, c)) continue;
        // A run of blanks in one background can be erased in place (CSI n X)
        // and moved over, cheaper than writing it when it is long.
        const Cell& first = after.at(row, c);
        if (first.ch == U' ' && first.flags == 0) {
            int end = c;
            while (end < to && blankWithBackground(after.at(row, end), first.bg)) ++end;
            const int n = end - c;
            if (end < to && csiCount(n) + csiCount(n) < static_cast<std::size_t>(n)) {
                w.bytes += moveTo(w, row, c, cols);
                w.row = row;
                w.col = c;
                w.bytes += w.pen.change(first) + csiCount(n);
                c = end - 1;
                continue;
            }
        }
        std::size_t move = moveTo(w, row, c, cols);
        if (w.row == row && w.col < c) {
            Writer trial = w;
            for (int g = w.col; g < c; ++g) {
                trial.bytes += trial.pen.change(after.at(row, g)) + utf8Length(after.at(row, g).ch);
            }
            if (trial.bytes - w.bytes < move) {
                w = trial;
                move = 0;
            }
        }
        w.bytes += move;
        w.row = row;
        w.bytes += w.pen.change(after.at(row, c)) + utf8Length(after.at(row, c).ch);
        w.col = c + 1;
    }
}

void writeRow(Writer& w, const Screen& before, const Screen& after, int row) {
    const int cols = after.cols;
    int firstChange = -1;
    for (int c = 0; c < cols; ++c) {
        if (!(before.at(row, c) == after.at(row, c))) {
            firstChange = c;
            break;
        }
    }
    if (firstChange < 0) return;

    Writer cellByCell = w;
    writeCells(cellByCell, before, after, row, 0, cols);

    // Trailing blanks of one background can be erased to the end of the line.
    const std::uint32_t bg = after.at(row, cols - 1).bg;
    int tail = cols;
    while (tail > 0 && blankWithBackground(after.at(row, tail - 1), bg)) --tail;
    int firstTailChange = -1;
    for (int c = tail; c < cols; ++c) {
        if (!(before.at(row, c) == after.at(row, c))) {
            firstTailChange = c;
            break;
        }
    }
    if (firstTailChange >= 0) {
        Writer erasing = w;
        writeCells(erasing, before, after, row, 0, tail);
        erasing.bytes += moveTo(erasing, row, firstTailChange, cols);
        erasing.row = row;
        erasing.col = firstTailChange;
        erasing.bytes += erasing.pen.change(after.at(row, cols - 1)) + 3;  // CSI K
        if (erasing.bytes < cellByCell.bytes) {
            w = erasing;
            return;
        }
    }
    w = cellByCell;
}

std::size_t costFrom(const Screen& before, const Screen& after, const Pen& pen, std::size_t setup, int row,
                     int col) {
    Writer w{row, col, pen, setup};
    for (int r = 0; r < after.rows; ++r) writeRow(w, before, after, r);
    return w.bytes;
}

std::size_t costFrom(const Screen& before, const Screen& after, const Pen& pen, std::size_t setup) {
    return costFrom(before, after, pen, setup, before.cursorRow, before.cursorCol);
}

// `before` with rows [0, regionRows) moved up by `shift` rows (down when
// negative), the rows it opens blank in the background the new screen has there.
Screen scrolled(const Screen& before, const Screen& after, int regionRows, int shift) {
    Screen s = before;
    for (int r = 0; r < regionRows; ++r) {
        int source = r + shift;
        for (int c = 0; c < s.cols; ++c) {
            if (source >= 0 && source < regionRows) {
                s.at(r, c) = before.at(source, c);
            } else {
                Cell blank;
                blank.bg = after.at(r, s.cols - 1).bg;
                s.at(r, c) = blank;
            }
        }
    }
    return s;
}

std::size_t rowHash(const Screen& s, int row) {
    std::size_t h = 1469598103934665603ULL;
    for (int c = 0; c < s.cols; ++c) {
        const Cell& cell = s.at(row, c);
        for (std::uint32_t v : {static_cast<std::uint32_t>(cell.ch), cell.fg, cell.bg,
                                static_cast<std::uint32_t>(cell.flags)}) {
            h = (h ^ v) * 1099511628211ULL;
        }
    }
    return h;
}

}  // namespace

std::size_t cursorMoveCost(int fromRow, int fromCol, int toRow, int toCol) {
    if (fromRow == toRow && fromCol == toCol) return 0;
    std::size_t best = 3 + (toRow > 0 || toCol > 0 ? digits(toRow + 1) : 0) +
                       (toCol > 0 ? 1 + digits(toCol + 1) : 0);  // CSI r ; c H
    if (toRow == 0 && toCol == 0) best = 3;                      // CSI H
    auto horizontal = [&](int col) -> std::size_t {
        if (col == toCol) return 0;
        std::size_t h = toCol > col ? csiCount(toCol - col) : csiCount(col - toCol);
        std::size_t viaReturn = 1 + (toCol > 0 ? csiCount(toCol) : 0);
        return std::min({h, viaReturn, csiCount(toCol + 1)});  // CSI n G
    };
    std::size_t vertical = 0;
    if (toRow > fromRow) {
        int d = toRow - fromRow;
        vertical = std::min<std::size_t>(static_cast<std::size_t>(d), csiCount(d));  // LF / CSI n B
    } else if (toRow < fromRow) {
        int d = fromRow - toRow;
        vertical = std::min<std::size_t>(2 * static_cast<std::size_t>(d), csiCount(d));  // ESC M / CSI n A
    }
    return std::min(best, vertical + horizontal(fromCol));
}

std::size_t penChangeCost(const Cell& from, const Cell& to) {
    std::size_t chars = 0;
    std::size_t count = 0;
    paramsBetween(from, to, chars, count);
    if (count == 0) return 0;
    std::size_t relative = 2 + chars + (count - 1) + 1;
    Cell plain;
    paramsBetween(plain, to, chars, count);
    std::size_t fromReset = count == 0 ? 3 : 2 + 2 + chars + (count - 1) + 1;  // CSI 0 ; ... m
    return std::min(relative, fromReset);
}

namespace {

// From `before` with the terminal's colours and flags `pen`.
std::size_t changeCostWith(const Screen& before, const Screen& after, const Pen& pen) {
    std::size_t best = costFrom(before, after, pen, 0);
    std::vector<std::size_t> newRows(static_cast<std::size_t>(after.rows));
    std::vector<std::size_t> oldRows(static_cast<std::size_t>(after.rows));
    for (int r = 0; r < after.rows; ++r) {
        newRows[static_cast<std::size_t>(r)] = rowHash(after, r);
        oldRows[static_cast<std::size_t>(r)] = rowHash(before, r);
    }
    const std::size_t blankHash = rowHash(Screen(1, after.cols), 0);
    for (int regionRows : {after.rows - 1, after.rows}) {
        // Everything scrolled out: the text area blanked (CSI 24 S) or the screen (CSI 2 J).
        std::size_t erase = regionRows == after.rows ? 4 : csiCount(regionRows);
        best = std::min(best, costFrom(scrolled(before, after, regionRows, regionRows), after, pen, erase));
        for (int shift = 1 - regionRows; shift < regionRows; ++shift) {
            if (shift == 0) continue;
            // Only a shift that brings some non-blank row to where it is wanted can pay.
            bool useful = false;
            for (int r = 0; r < regionRows && !useful; ++r) {
                int source = r + shift;
                if (source < 0 || source >= regionRows) continue;
                std::size_t h = oldRows[static_cast<std::size_t>(source)];
                useful = h != blankHash && h == newRows[static_cast<std::size_t>(r)] &&
                         h != oldRows[static_cast<std::size_t>(r)];
            }
            if (!useful) continue;
            int n = shift > 0 ? shift : -shift;
            const Screen moved = scrolled(before, after, regionRows, shift);
            best = std::min(best, costFrom(moved, after, pen, csiCount(n)));  // CSI n S / CSI n T
            // Or line feeds at the bottom row / reverse indexes (ESC M) at the top, from there.
            const int edge = shift > 0 ? regionRows - 1 : 0;
            const std::size_t feeds = shift > 0 ? static_cast<std::size_t>(n) : 2 * static_cast<std::size_t>(n);
            // The cursor goes to that row in its own column, or at its start.
            for (const int col : {before.cursorCol, 0}) {
                const std::size_t toEdge = cursorMoveCost(before.cursorRow, before.cursorCol, edge, col);
                best = std::min(best, costFrom(moved, after, pen, toEdge + feeds, edge, col));
            }
        }
    }
    return best;
}

}  // namespace

std::size_t changeCost(const Screen& before, const Screen& after) { return changeCostWith(before, after, Pen{}); }

std::size_t drawCost(const Screen& after) {
    // The blank screen a program starts on is in the terminal's own colours,
    // and so is its pen: the first colour it draws in costs its change.
    Screen blank(after.rows, after.cols);
    Pen plain;
    plain.attrs = Cell{};
    plain.foregroundKnown = true;
    return changeCostWith(blank, after, plain);
}

}  // namespace bench
