#include "builder/markdown/table_layout.hpp"

#include <algorithm>
#include <numeric>

#include "builder/line_wrap.hpp"

namespace builder::markdown {

namespace {

// Code page 437's single-line box characters.
namespace box {
constexpr std::uint8_t HORIZONTAL = 0xC4, VERTICAL = 0xB3;
constexpr std::uint8_t TOP[3] = {0xDA, 0xC2, 0xBF};     // ┌ ┬ ┐
constexpr std::uint8_t MIDDLE[3] = {0xC3, 0xC5, 0xB4};  // ├ ┼ ┤
constexpr std::uint8_t BOTTOM[3] = {0xC0, 0xC1, 0xD9};  // └ ┴ ┘
}  // namespace box

// A column narrowed to fit keeps this many cells, or its widest word when
// that is longer, or its widest cell when that is shorter.
constexpr std::size_t USEFUL_WIDTH = 6;

using Lines = std::vector<Cells>;

std::size_t widthOf(const Cells& cells) { return drawnWidth(Row{cells, NO_MARK}); }

const Cells& cellAt(const std::vector<Cells>& row, std::size_t column) {
    static const Cells empty;
    return column < row.size() ? row[column] : empty;
}

void append(Cells& to, const Cells& from) { to.insert(to.end(), from.begin(), from.end()); }

Cells blanks(std::size_t n) { return Cells(n); }

bool isBlank(const Cell& cell) { return cell.byte == ' ' && !cell.glued; }

// The words of a cell: runs of cells between blanks where a row may break.
std::vector<std::pair<std::size_t, std::size_t>> wordsOf(const Cells& cells) {
    std::vector<std::pair<std::size_t, std::size_t>> words;
    for (std::size_t i = 0; i < cells.size();) {
        while (i < cells.size() && isBlank(cells[i])) ++i;
        const std::size_t from = i;
        while (i < cells.size() && !isBlank(cells[i])) ++i;
        if (from < i) words.emplace_back(from, i);
    }
    return words;
}

std::size_t longestWord(const Cells& cells) {
    std::size_t longest = 0;
    for (const auto& [from, to] : wordsOf(cells)) longest = std::max(longest, to - from);
    return longest;
}

// A cell's text on lines of at most `width` cells, broken between words
// (a word longer than the width, which the widths leave out, is cut). The
// colour runs' codes are counted for the whole row, not here.
Lines wrapped(const Cells& cells, std::size_t width) {
    Lines lines(1);
    for (auto [from, to] : wordsOf(cells)) {
        while (from < to) {
            Cells& line = lines.back();
            const std::size_t gap = line.empty() ? 0 : 1;
            if (line.size() + gap + (to - from) <= width) {
                // The blank between two words in one run is in it; between runs, in neither.
                if (gap != 0) line.push_back(Cell{' ', line.back().run == cells[from].run ? cells[from].run : Run::body});
                line.insert(line.end(), cells.begin() + static_cast<std::ptrdiff_t>(from),
                            cells.begin() + static_cast<std::ptrdiff_t>(to));
                from = to;
            } else if (!line.empty()) {
                lines.emplace_back();
            } else {
                const std::size_t cut = from + width;
                line.insert(line.end(), cells.begin() + static_cast<std::ptrdiff_t>(from),
                            cells.begin() + static_cast<std::ptrdiff_t>(cut));
                lines.emplace_back();
                from = cut;
            }
        }
    }
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

struct BoxTable {
    const Table& table;
    std::vector<std::size_t> widths;
    const Cells& prefix;
    Rows& out;
    std::uint8_t marks;
    std::size_t padding;  // blanks on either side of a cell's text

    void push(Cells cells) {
        out.push_back(Row{std::move(cells), marks});
        marks = NO_MARK;
    }

    void rule(const std::uint8_t (&corners)[3]) {
        Cells cells = prefix;
        cells.push_back({corners[0]});
        for (std::size_t c = 0; c < widths.size(); ++c) {
            cells.insert(cells.end(), widths[c] + 2 * padding, Cell{box::HORIZONTAL});
            cells.push_back({c + 1 < widths.size() ? corners[1] : corners[2]});
        }
        push(std::move(cells));
    }

    void line(const std::vector<Cells>& row) {
        Cells cells = prefix;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            cells.push_back({box::VERTICAL});
            append(cells, blanks(padding));
            const Cells& content = cellAt(row, c);
            const std::size_t room = widths[c] - content.size();
            const Align align = table.aligns[c];
            const std::size_t before = align == Align::right ? room : align == Align::center ? room / 2 : 0;
            append(cells, blanks(before));
            append(cells, content);
            append(cells, blanks(room - before + padding));
        }
        cells.push_back({box::VERTICAL});
        push(std::move(cells));
    }

    // A row of the table, its cells wrapped to their columns' widths.
    void lines(const std::vector<Cells>& row) {
        std::vector<Lines> cells;
        std::size_t height = 1;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            cells.push_back(wrapped(cellAt(row, c), widths[c]));
            height = std::max(height, cells.back().size());
        }
        for (std::size_t l = 0; l < height; ++l) {
            std::vector<Cells> shown;
            for (const Lines& cell : cells) shown.push_back(l < cell.size() ? cell[l] : Cells{});
            line(shown);
        }
    }

    void draw() {
        rule(box::TOP);
        lines(table.rows.front());
        if (table.rows.size() > 1 && table.headed) rule(box::MIDDLE);
        for (std::size_t r = 1; r < table.rows.size(); ++r) lines(table.rows[r]);
        rule(box::BOTTOM);
    }
};

// Column widths that share `room` among the columns: each its natural width
// when all fit, else each at least its least, and the rest to the columns
// short of their natural width by most.
std::vector<std::size_t> shared(const std::vector<std::size_t>& natural, const std::vector<std::size_t>& least,
                                std::size_t room) {
    if (std::accumulate(natural.begin(), natural.end(), std::size_t{0}) <= room) return natural;
    std::vector<std::size_t> widths = least;
    std::size_t used = std::accumulate(widths.begin(), widths.end(), std::size_t{0});
    while (used < room) {
        std::size_t wanting = 0;
        for (std::size_t c = 1; c < widths.size(); ++c)
            if (natural[c] - widths[c] > natural[wanting] - widths[wanting]) wanting = c;
        if (natural[wanting] == widths[wanting]) break;
        ++widths[wanting];
        ++used;
    }
    return widths;
}

// The table in box characters within `width`, its cells wrapped where the
// columns must be narrower than their text; false when even the columns'
// least widths do not fit.
bool layOutGrid(const Table& table, const Cells& prefix, std::size_t width, std::uint8_t marks, std::size_t padding,
                Rows& out) {
    const std::size_t columns = table.aligns.size();
    std::vector<std::size_t> natural(columns, 0), least(columns, 0);
    for (const auto& row : table.rows)
        for (std::size_t c = 0; c < columns; ++c) {
            natural[c] = std::max(natural[c], cellAt(row, c).size());
            least[c] = std::max(least[c], longestWord(cellAt(row, c)));
        }
    for (std::size_t c = 0; c < columns; ++c) least[c] = std::min(natural[c], std::max(least[c], USEFUL_WIDTH));
    const std::size_t frame = widthOf(prefix) + (2 * padding + 1) * columns + 1;
    std::size_t room = width > frame ? width - frame : 0;
    const std::size_t leastRoom = std::accumulate(least.begin(), least.end(), std::size_t{0});
    // The colour runs' codes take room too: narrower columns until every row fits.
    while (room >= leastRoom) {
        Rows boxed;
        BoxTable drawn{table, shared(natural, least, room), prefix, boxed, marks, padding};
        drawn.draw();
        std::size_t widest = 0;
        for (const Row& row : boxed) widest = std::max(widest, drawnWidth(row));
        if (widest <= width) {
            out.insert(out.end(), boxed.begin(), boxed.end());
            return true;
        }
        const std::size_t over = widest - width;
        if (room < leastRoom + over) break;
        room -= over;
    }
    return false;
}

// The table with its header in the body's colour: the runs' codes take two
// columns a cell where pages go through standard output.
Table withPlainHeader(const Table& table) {
    Table plain = table;
    for (Cells& cell : plain.rows.front())
        for (Cell& c : cell) c.run = Run::body;
    return plain;
}

// Too wide: every body row a block of "header: value" (or of its values,
// without a header), a blank row between; an empty cell has no line.
void layOutRecords(const Table& table, const Cells& prefix, std::size_t width, std::uint8_t marks, Rows& out) {
    static const std::vector<Cells> none;
    const std::vector<Cells>& header = table.headed ? table.rows.front() : none;
    const std::size_t room = width > widthOf(prefix) ? width - widthOf(prefix) : 0;
    const std::size_t first = table.headed ? 1 : 0;
    for (std::size_t r = first; r < table.rows.size(); ++r) {
        if (r > first) out.push_back(blankRow(prefix));
        for (std::size_t c = 0; c < table.aligns.size(); ++c) {
            const Cells& value = cellAt(table.rows[r], c);
            if (value.empty()) continue;
            // The label is text of the row, wrapped with it: a header may be long.
            const Cells& label = cellAt(header, c);
            Cells text;
            if (!label.empty()) {
                append(text, label);
                append(text, cellsOf(": "));
            }
            append(text, value);
            WrapShape shape{width, prefix, prefix, marks};
            marks = NO_MARK;
            // The value's rows hang under its first word, or two columns in
            // when the label takes more than a third of the row.
            const std::size_t labelWidth = text.size() - value.size();
            append(shape.next, blanks(labelWidth <= room / 3 ? labelWidth : 2));
            wrapCells(text, shape, out);
        }
    }
}

}  // namespace

void layOutTable(const Table& table, const Cells& prefix, std::size_t width, std::uint8_t marks, Rows& out) {
    if (table.aligns.empty() || table.rows.empty()) return;
    // Less of the frame where that leaves the cells more room: the header's
    // colour, the blanks beside the cells' text. The grid of fewest rows wins,
    // the fuller frame of two as short.
    const Table plain = withPlainHeader(table);
    Rows best;
    for (const std::size_t padding : {1, 0})
        for (const Table* drawn : {&table, &plain}) {
            Rows grid;
            if (layOutGrid(*drawn, prefix, width, marks, padding, grid) && (best.empty() || grid.size() < best.size()))
                best = std::move(grid);
        }
    if (best.empty()) layOutRecords(table, prefix, width, marks, out);
    else out.insert(out.end(), best.begin(), best.end());
}

}  // namespace builder::markdown
