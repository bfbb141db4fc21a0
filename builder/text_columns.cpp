/*
 * Keeps the columns of plain text lined up while its characters become cells. addKeepingColumns
 * cuts the text at runs of two or more blanks, lets the writer make each field's cells, and
 * corrects the gap by how far their count is from the field's terminal width. columnBefore finds
 * such gaps again in finished cells, to tell where a wrapped row may go on.
 */
#include "builder/text_columns.hpp"

#include "codec/cp437.hpp"

namespace builder {

namespace {

constexpr std::size_t GAP = 2;  // blanks that part two columns

bool endsSentence(std::uint8_t byte) { return byte == '.' || byte == '!' || byte == '?' || byte == ':'; }

// The columns `utf8` takes on a terminal.
std::size_t terminalColumns(std::string_view utf8) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t cp = 0;
        if (!cp437::decodeUtf8(utf8, at, cp)) {
            ++at;
            ++columns;
            continue;
        }
        columns += Transliterator::columnsOf(cp);
    }
    return columns;
}

}  // namespace

std::size_t columnBefore(const Cells& cells, std::size_t from, std::size_t breakAt) {
    std::size_t column = 0;
    for (std::size_t i = from; i < breakAt && i < cells.size();) {
        if (cells[i].byte != ' ') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < cells.size() && cells[i].byte == ' ') ++i;
        const bool sentence = i - start == GAP && start > 0 && endsSentence(cells[start - 1].byte);
        // A run that reaches breakAt has no text between it and the break, so the column found
        // earlier stands.
        if (i - start >= GAP && !sentence && i < breakAt) column = i;
    }
    return column;
}

void addKeepingColumns(CellWriter& writer, std::string_view utf8, std::size_t offset, std::size_t longestGap,
                       Cells& cells) {
    for (std::size_t at = 0; at < utf8.size() && writer.overflow() == Overflow::none;) {
        // A field, and the gap after it.
        std::size_t gap = utf8.find("  ", at);
        if (gap == std::string_view::npos) gap = utf8.size();
        std::size_t end = gap;
        while (end < utf8.size() && utf8[end] == ' ') ++end;
        const std::string_view field = utf8.substr(at, gap - at);
        const std::size_t before = cells.size();
        writer.addText(field, offset + at, Run::body, cells);
        std::size_t blanks = end - gap;
        if (end < utf8.size()) {
            const std::size_t wanted = terminalColumns(field), made = cells.size() - before;
            // A field of 4 cells for 1 column turns a gap of 5 into 2; a gap of 3 or less keeps
            // one blank, so the fields stay apart.
            blanks = made > wanted ? (blanks > made - wanted ? blanks - (made - wanted) : 1) : blanks + (wanted - made);
        }
        // Rounded up to whole stops: with stops of 8 and a longestGap of 89, 100 blanks lose 16
        // and leave 84.
        if (blanks > longestGap) blanks -= TAB_STOP * ((blanks - longestGap + TAB_STOP - 1) / TAB_STOP);
        writer.addBlanks(blanks, Run::body, cells);
        at = end;
    }
}

}  // namespace builder
