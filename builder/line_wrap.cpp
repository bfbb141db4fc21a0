#include "builder/line_wrap.hpp"

#include <bit>

namespace builder {

namespace {

const Cell CUT_MARK{CONTINUED, Run::body};

// A glued blank counts as part of a word, so no row breaks at it as at a blank.
bool isBlank(const Cell& cell) { return cell.byte == 0x20 && !cell.glued; }

// A row being filled, with its width kept as cells are added.
struct OpenRow {
    Row row;
    std::size_t width = 0;
    Run last = Run::body;

    // What adding cells [from, to) would add to the width.
    std::size_t cost(const Cells& cells, std::size_t from, std::size_t to) const {
        // A colour run costs two more columns where it begins: two body cells and two of
        // Run::first make 2 + 2 + 2 = 6. Counting starts from last, so cells that go on with the
        // row's run add no codes.
        std::size_t added = 0;
        Run run = last;
        for (std::size_t i = from; i < to; ++i) {
            if (cells[i].run != Run::body && cells[i].run != run) added += 2;
            run = cells[i].run;
            ++added;
        }
        return added;
    }

    void add(const Cells& cells, std::size_t from, std::size_t to) {
        width += cost(cells, from, to);
        for (std::size_t i = from; i < to; ++i) {
            row.cells.push_back(cells[i]);
            last = cells[i].run;
        }
    }
};

struct Wrapper {
    const WrapShape& shape;
    Rows& out;
    OpenRow open;
    bool holdsText = false;  // the open row has more than its prefix

    void startRow(const Cells& prefix, std::uint8_t marks) {
        open = OpenRow{};
        open.row.marks = marks;
        open.width = static_cast<std::size_t>(std::popcount(marks));
        open.add(prefix, 0, prefix.size());
        holdsText = false;
    }

    void finishRow() {
        // A prefix of blanks alone is an empty row.
        bool blank = !holdsText;
        for (const Cell& cell : open.row.cells) blank = blank && cell.byte == 0x20;
        if (blank) open.row.cells.clear();
        // Leaves open moved from, so startRow must run before more cells are added.
        out.push_back(std::move(open.row));
    }

    bool fits(const Cells& text, std::size_t from, std::size_t to) const {
        return open.width + open.cost(text, from, to) <= shape.width;
    }

    const Cell* cutMark() const { return shape.markCuts ? &CUT_MARK : nullptr; }

    void breakRow() {
        finishRow();
        startRow(shape.next, NO_MARK);
    }

    // A word wider than any row: as much of it on each row as fits, at least
    // one cell a row so the wrap always moves on. With a mark, each row but
    // the word's last ends in it at the row's last column, so the word reads
    // as going on rather than as two.
    void cutWord(const Cells& text, std::size_t from, std::size_t to, const Cell* mark) {
        const std::size_t room = mark != nullptr ? 1 : 0;  // a body cell adds no toggle codes
        while (from < to) {
            std::size_t end = from;
            while (end < to && fits(text, from, end + 1)) ++end;
            if (end < to)
                while (end > from && open.width + open.cost(text, from, end) + room > shape.width) --end;
            if (end == from) {
                if (holdsText) {
                    breakRow();
                    continue;
                }
                end = from + 1;
            }
            open.add(text, from, end);
            holdsText = true;
            from = end;
            if (from < to) {
                if (mark != nullptr) endWithMark(*mark);
                breakRow();
            }
        }
    }

    void endWithMark(const Cell& mark) {
        if (open.width + 1 > shape.width) return;
        const Cells blank{Cell{}};
        while (open.width + 2 <= shape.width) open.add(blank, 0, 1);
        open.add(Cells{mark}, 0, 1);
    }

    void addWord(const Cells& text, std::size_t blanksFrom, std::size_t wordFrom, std::size_t wordTo) {
        if (fits(text, blanksFrom, wordTo)) {
            open.add(text, blanksFrom, wordTo);
            holdsText = true;
            return;
        }
        if (!holdsText) {
            cutWord(text, blanksFrom, wordTo, cutMark());
            return;
        }
        breakRow();
        if (fits(text, wordFrom, wordTo)) {
            open.add(text, wordFrom, wordTo);
            holdsText = true;
            return;
        }
        cutWord(text, wordFrom, wordTo, cutMark());
    }
};

}  // namespace

void wrapCells(const Cells& text, const WrapShape& shape, Rows& out) {
    Wrapper wrapper{shape, out, {}, false};
    wrapper.startRow(shape.first, shape.marks);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t blanksFrom = i;
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t wordFrom = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (wordFrom == i) {
            // Blanks that end the text: kept only while they fit.
            if (wrapper.fits(text, blanksFrom, i)) wrapper.open.add(text, blanksFrom, i);
            break;
        }
        wrapper.addWord(text, blanksFrom, wordFrom, i);
    }
    wrapper.finishRow();
}

void cutCells(const Cells& text, const WrapShape& shape, Rows& out) {
    Wrapper wrapper{shape, out, {}, false};
    wrapper.startRow(shape.first, shape.marks);
    wrapper.cutWord(text, 0, text.size(), nullptr);
    wrapper.finishRow();
}

void foldCells(const Cells& text, const WrapShape& shape, Cell mark, Rows& out) {
    Wrapper wrapper{shape, out, {}, false};
    wrapper.startRow(shape.first, shape.marks);
    const Cells markCells{mark};
    for (std::size_t from = 0;;) {
        // The most of the rest that fits the row, and the most that leaves
        // room for the mark: one pass over no more than a row's cells.
        std::size_t fitting = from, markable = from;
        OpenRow tried = wrapper.open;
        for (std::size_t i = from; i < text.size(); ++i) {
            tried.add(text, i, i + 1);
            if (tried.width > shape.width) break;
            fitting = i + 1;
            if (tried.width + tried.cost(markCells, 0, 1) <= shape.width) markable = i + 1;
        }
        if (fitting == text.size()) {
            wrapper.open.add(text, from, text.size());
            wrapper.holdsText = from < text.size();
            break;
        }
        std::size_t end = markable > from ? markable : from + 1;  // at least one cell a row
        std::size_t at = end;
        const std::size_t half = from + (end - from) / 2;
        while (at > half && at < text.size() && !(isBlank(text[at - 1]) && !isBlank(text[at]))) --at;
        if (at > half && at < text.size()) end = at;
        wrapper.open.add(text, from, end);
        while (wrapper.open.width + 1 + wrapper.open.cost(markCells, 0, 1) <= shape.width)
            wrapper.open.add(Cells{Cell{}}, 0, 1);
        wrapper.open.add(markCells, 0, 1);
        wrapper.holdsText = true;
        wrapper.breakRow();
        from = end;
    }
    wrapper.finishRow();
}

Row blankRow(const Cells& prefix) {
    // A prefix of a bar and a blank leaves the bar; one of blanks alone leaves no cells.
    Row row{prefix, NO_MARK};
    while (!row.cells.empty() && row.cells.back().byte == 0x20) row.cells.pop_back();
    return row;
}

std::size_t drawnWidth(const Row& row) {
    OpenRow measure;
    return measure.cost(row.cells, 0, row.cells.size()) + static_cast<std::size_t>(std::popcount(row.marks));
}

}  // namespace builder
