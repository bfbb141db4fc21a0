#include "builder/text_format.hpp"

#include <algorithm>
#include <cstring>

#include "core/document/image_layout.hpp"
#include "builder/line_wrap.hpp"
#include "builder/text_columns.hpp"
#include "codec/cp437.hpp"

namespace builder {

namespace {

constexpr char32_t ESC = 0x1B;
constexpr char32_t FORM_FEED = 0x0C;
constexpr char32_t BACKSPACE = 0x08;

// A blank a row may break at, as the wrapping has it.
bool isBlank(const Cell& cell) { return cell.byte == 0x20 && !cell.glued; }

bool isDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

// The width of a list marker at cells[at]: "- ", "* ", "+ ", "12. ", "3) ".
std::size_t bulletWidth(const Cells& cells, std::size_t at) {
    const auto byte = [&](std::size_t i) -> std::uint8_t { return i < cells.size() ? cells[i].byte : 0; };
    std::size_t end = at;
    if (byte(end) == '-' || byte(end) == '*' || byte(end) == '+') {
        ++end;
    } else {
        while (isDigit(byte(end)) && end - at < 3) ++end;
        if (end == at || (byte(end) != '.' && byte(end) != ')')) return 0;
        ++end;
    }
    if (byte(end) != ' ') return 0;
    while (byte(end) == ' ') ++end;
    return end - at;
}

// An escape sequence ESC [ parameters final at text[pos]: its length when it
// sets colours (final "m"), else 0.
std::size_t colourSequenceLength(std::string_view text, std::size_t pos) {
    if (pos + 1 >= text.size() || text[pos + 1] != '[') return 0;
    std::size_t end = pos + 2;
    while (end < text.size() && text[end] >= 0x20 && text[end] <= 0x3F) ++end;
    return end < text.size() && text[end] == 'm' ? end + 1 - pos : 0;
}

struct TextFormatter {
    Rows& rows;
    std::size_t width;

    // One line of the text: as it stands when it fits, else wrapped with its
    // indentation kept on every row.
    void emitLine(const Cells& cells, std::uint8_t marks) {
        std::size_t indent = 0;
        while (indent < cells.size() && cells[indent].byte == ' ') ++indent;
        if (indent == cells.size()) {
            rows.push_back(Row{{}, marks});
            return;
        }
        if (drawnWidth(Row{cells, marks}) <= width) {
            rows.push_back(Row{cells, marks});
            return;
        }
        // A deep indent keeps half of a row for the text.
        const std::size_t hang = std::min(indent + bulletWidth(cells, indent), width / 2);
        const Cells text(cells.begin() + static_cast<std::ptrdiff_t>(indent), cells.end());
        WrapShape shape{width, Cells(std::min(indent, width / 2)), Cells(hang), marks};
        // A row of columns goes on under the column where it broke, when that
        // leaves a quarter of the row.
        Rows first;
        wrapCells(text, shape, first);
        const std::size_t breakAt = first.front().cells.size() - shape.first.size() + indent;
        const std::size_t column = columnBefore(cells, indent, breakAt);
        if (column > hang && column <= width - width / 4) shape.next = Cells(column);
        wrapCells(text, shape, rows);
    }
};

bool beginsWith(std::string_view line, const std::string& wanted) {
    const std::size_t start = line.find_first_not_of(" \t\f");
    return !wanted.empty() && start != std::string_view::npos && line.substr(start, wanted.size()) == wanted;
}

// With --no-wrap a line is a row as it stands, or refused when it is wider
// than the screen: blanks that end it are dropped past the screen's edge, as
// when lines are wrapped.
documentfile::Status emitUnwrapped(TextFormatter& formatter, Cells& cells, std::uint8_t marks, const BuildOptions& options,
                          const std::string& fileName, std::size_t lineNumber) {
    if (options.wrap) {
        formatter.emitLine(cells, marks);
        return {};
    }
    // The text format's cells are all of the body's colour: a blank is a column.
    std::size_t width = drawnWidth(Row{cells, marks});
    for (; width > SCREEN_WIDTH && !cells.empty() && isBlank(cells.back()); --width) cells.pop_back();
    if (width > SCREEN_WIDTH)
        return documentfile::located(fileName + ":" + std::to_string(lineNumber) + ": the line is " + std::to_string(width) +
                            " columns wide, and a row holds " + std::to_string(SCREEN_WIDTH) +
                            "; --no-wrap keeps every line as it stands (leave it out to wrap lines)");
    formatter.emitLine(cells, marks);
    return {};
}

// Where the line at `pos` ends: at its CR or LF, or the end of the text.
// (memchr for each, since a line may be the whole of a very long text.)
std::size_t lineEnd(std::string_view text, std::size_t pos) {
    const char* from = text.data() + pos;
    const std::size_t left = text.size() - pos;
    if (left == 0) return pos;  // an empty text may have no bytes to point at
    const void* lf = std::memchr(from, '\n', left);
    const std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - from) : left;
    const void* cr = std::memchr(from, '\r', length);
    return pos + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - from) : length);
}

// Where the bytes from `at` reach a control character (below 20h), or the
// end. Eight at a time: a line may be the whole of a very long text.
std::size_t printableEnd(std::string_view text, std::size_t at) {
    constexpr std::uint64_t ONES = 0x0101010101010101u, HIGH = 0x8080808080808080u;
    for (std::uint64_t eight = 0; text.size() - at >= sizeof eight; at += sizeof eight) {
        std::memcpy(&eight, text.data() + at, sizeof eight);
        if (((eight - 0x20 * ONES) & ~eight & HIGH) != 0) break;  // a byte below 20h among them
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x20) ++at;
    return at;
}

// The blanks that end `cells`, up to `most`.
std::size_t trailingBlanks(const Cells& cells, std::size_t most) {
    std::size_t blanks = 0;
    while (blanks < most && blanks < cells.size() && isBlank(cells[cells.size() - 1 - blanks])) ++blanks;
    return blanks;
}

}  // namespace

documentfile::Status textRows(std::string_view utf8, const BuildOptions& options, const std::string& fileName,
                     CellWriter& writer, Rows& rows) {
    TextFormatter formatter{rows, options.wrap ? options.width : layout::EXPANSION_LIMIT};
    // A run of blanks wider than a row is dropped where the row breaks, or
    // is an indent, which is cut to half a row: a longer run makes the same
    // rows. So a run is kept no longer than this; it shrinks by whole tab
    // stops, which keeps the tabs after it where they were.
    const std::size_t longestBlanks = formatter.width + 1 + TAB_STOP;
    bool f2Found = options.f2Line.empty(), f3Found = options.f3Line.empty();
    std::size_t pos = 0;
    std::size_t lineNumber = 1;
    for (bool first = true; first || pos < utf8.size(); first = false, ++lineNumber) {
        const std::size_t end = lineEnd(utf8, pos);
        const std::string_view line = utf8.substr(pos, end - pos);
        std::uint8_t marks = NO_MARK;
        if (!f2Found && beginsWith(line, options.f2Line)) {
            marks |= F2_MARK;
            f2Found = true;
        }
        if (!f3Found && beginsWith(line, options.f3Line)) {
            marks |= F3_MARK;
            f3Found = true;
        }

        Cells cells;
        bool split = false;  // a form feed broke the line
        std::size_t blanks = 0;  // the blanks that end cells
        for (std::size_t at = 0; at < line.size() && writer.overflow() == Overflow::none;) {
            const std::size_t offset = pos + at;
            const std::size_t before = cells.size();
            if (static_cast<unsigned char>(line[at]) >= 0x20) {
                // Up to the next control character, the text is its characters.
                const std::size_t end = printableEnd(line, at);
                addKeepingColumns(writer, line.substr(at, end - at), offset, longestBlanks, cells);
                at = end;
            } else {
                char32_t cp = 0;
                if (!cp437::decodeUtf8(line, at, cp)) {
                    cp = 0xFFFD;  // decoded text is UTF-8; this is for safety alone
                    ++at;
                }
                if (cp == '\t') {
                    writer.addTab(0, Run::body, cells);
                } else if (cp == FORM_FEED) {
                    // The text before it is a line of its own; the feed an empty one.
                    if (!cells.empty()) {
                        if (documentfile::Status fits = emitUnwrapped(formatter, cells, marks, options, fileName, lineNumber);
                            !fits.ok())
                            return fits;
                        marks = NO_MARK;
                        cells.clear();
                    }
                    rows.push_back(Row{});
                    split = true;
                } else if (const std::size_t skip = cp == ESC ? colourSequenceLength(line, at - 1) : 0; skip != 0) {
                    at += skip - 1;
                } else if (cp == BACKSPACE && !cells.empty() && at < line.size() &&
                           static_cast<unsigned char>(line[at]) >= 0x20) {
                    // Overstrike, as nroff makes bold and underlined letters: the
                    // character written last is the one that shows.
                    writer.takeBack(cells);
                } else {
                    writer.addCharacter(cp, offset, Run::body, cells);
                }
            }
            blanks = cells.size() < before ? trailingBlanks(cells, longestBlanks + 1) : blanks;
            for (std::size_t i = before; i < cells.size(); ++i) blanks = isBlank(cells[i]) ? blanks + 1 : 0;
            for (; blanks > longestBlanks; blanks -= TAB_STOP) cells.resize(cells.size() - TAB_STOP);
        }
        if (writer.overflow() == Overflow::lines && options.keepFirstLines) {
            formatter.emitLine(cells, marks);  // the rows of its start are those of the whole line
            return {};
        }
        if (writer.overflow() != Overflow::none) return {};
        if (!cells.empty() || !split)
            if (documentfile::Status fits = emitUnwrapped(formatter, cells, marks, options, fileName, lineNumber); !fits.ok())
                return fits;
        if (rows.size() > layout::LINE_COUNT_LARGEST) return {};

        pos = end;
        if (pos < utf8.size()) pos += utf8.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
    }
    if (!f2Found) return documentfile::refused(fileName + ": no line begins with '" + options.f2Line + "' (--f2)");
    if (!f3Found) return documentfile::refused(fileName + ": no line begins with '" + options.f3Line + "' (--f3)");
    return {};
}

}  // namespace builder
