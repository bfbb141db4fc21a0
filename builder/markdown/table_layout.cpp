#include "builder/markdown/table_layout.hpp"

#include <algorithm>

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

std::size_t widthOf(const Cells& cells) { return drawnWidth(Row{cells, NO_MARK}); }

const Cells& cellAt(const std::vector<Cells>& row, std::size_t column) {
    static const Cells empty;
    return column < row.size() ? row[column] : empty;
}

void append(Cells& to, const Cells& from) { to.insert(to.end(), from.begin(), from.end()); }

Cells blanks(std::size_t n) { return Cells(n); }

struct BoxTable {
    const Table& table;
    std::vector<std::size_t> widths;
    const Cells& prefix;
    Rows& out;
    std::uint8_t marks;

    void push(Cells cells) {
        out.push_back(Row{std::move(cells), marks});
        marks = NO_MARK;
    }

    void rule(const std::uint8_t (&corners)[3]) {
        Cells cells = prefix;
        cells.push_back({corners[0]});
        for (std::size_t c = 0; c < widths.size(); ++c) {
            cells.insert(cells.end(), widths[c] + 2, Cell{box::HORIZONTAL});
            cells.push_back({c + 1 < widths.size() ? corners[1] : corners[2]});
        }
        push(std::move(cells));
    }

    void line(const std::vector<Cells>& row) {
        Cells cells = prefix;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            cells.push_back({box::VERTICAL});
            cells.push_back({});
            const Cells& content = cellAt(row, c);
            const std::size_t room = widths[c] - content.size();
            const Align align = table.aligns[c];
            const std::size_t before = align == Align::right ? room : align == Align::center ? room / 2 : 0;
            append(cells, blanks(before));
            append(cells, content);
            append(cells, blanks(room - before + 1));
        }
        cells.push_back({box::VERTICAL});
        push(std::move(cells));
    }
};

}  // namespace

void layOutTable(const Table& table, const Cells& prefix, std::size_t width, std::uint8_t marks, Rows& out) {
    const std::size_t columns = table.aligns.size();
    if (columns == 0 || table.rows.empty()) return;
    // Columns as wide as their widest cell on the screen, where a toggle code
    // takes no cell.
    std::vector<std::size_t> widths(columns, 0);
    for (const auto& row : table.rows)
        for (std::size_t c = 0; c < columns; ++c) widths[c] = std::max(widths[c], cellAt(row, c).size());

    Rows boxed;
    BoxTable drawn{table, widths, prefix, boxed, marks};
    drawn.rule(box::TOP);
    drawn.line(table.rows.front());
    if (table.rows.size() > 1) drawn.rule(box::MIDDLE);
    for (std::size_t r = 1; r < table.rows.size(); ++r) drawn.line(table.rows[r]);
    drawn.rule(box::BOTTOM);
    bool fits = true;
    for (const Row& row : boxed) fits = fits && drawnWidth(row) <= width;
    if (fits) {
        out.insert(out.end(), boxed.begin(), boxed.end());
        return;
    }

    // Too wide: every body row a block of "header: value", a blank row between.
    const std::vector<Cells>& header = table.rows.front();
    const std::size_t room = width > widthOf(prefix) ? width - widthOf(prefix) : 0;
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        if (r > 1) out.push_back(blankRow(prefix));
        for (std::size_t c = 0; c < columns; ++c) {
            // The label is text of the row, wrapped with it: a header may be long.
            const Cells& label = cellAt(header, c);
            Cells text;
            if (!label.empty()) {
                append(text, label);
                append(text, cellsOf(": "));
            }
            append(text, cellAt(table.rows[r], c));
            WrapShape shape{width, prefix, prefix, marks};
            marks = NO_MARK;
            // The value's rows hang under its first word, or two columns in
            // when the label takes more than a third of the row.
            const std::size_t labelWidth = text.size() - cellAt(table.rows[r], c).size();
            append(shape.next, blanks(labelWidth <= room / 3 ? labelWidth : 2));
            wrapCells(text, shape, out);
        }
    }
}

}  // namespace builder::markdown
