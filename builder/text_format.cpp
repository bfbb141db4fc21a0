#include "builder/text_format.hpp"

#include <algorithm>

#include "core/document/image_layout.hpp"
#include "builder/line_wrap.hpp"
#include "builder/text_columns.hpp"
#include "codec/cp437.hpp"

namespace builder {

namespace {

constexpr char32_t ESC = 0x1B;
constexpr char32_t FORM_FEED = 0x0C;
constexpr char32_t BACKSPACE = 0x08;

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

}  // namespace

app::Status textRows(std::string_view utf8, const BuildOptions& options, const std::string& fileName,
                     CellWriter& writer, Rows& rows) {
    TextFormatter formatter{rows, options.wrap ? options.width : layout::EXPANSION_LIMIT};
    bool f2Found = options.f2Line.empty(), f3Found = options.f3Line.empty();
    std::size_t pos = 0;
    for (bool first = true; first || pos < utf8.size(); first = false) {
        const std::size_t end = std::min(utf8.find_first_of("\r\n", pos), utf8.size());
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
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t offset = pos + at;
            if (static_cast<unsigned char>(line[at]) >= 0x20) {
                // Up to the next control character, the text is its characters.
                std::size_t end = at;
                while (end < line.size() && static_cast<unsigned char>(line[end]) >= 0x20) ++end;
                addKeepingColumns(writer, line.substr(at, end - at), offset, cells);
                at = end;
                continue;
            }
            char32_t cp = 0;
            if (!cp437::decodeUtf8(line, at, cp)) {
                cp = 0xFFFD;  // decoded text is UTF-8; this is for safety alone
                ++at;
            }
            if (cp == '\t') {
                CellWriter::addTab(0, Run::body, cells);
            } else if (cp == FORM_FEED) {
                // The text before it is a line of its own; the feed an empty one.
                if (!cells.empty()) {
                    formatter.emitLine(cells, marks);
                    marks = NO_MARK;
                    cells.clear();
                }
                rows.push_back(Row{});
                split = true;
            } else if (const std::size_t skip = cp == ESC ? colourSequenceLength(line, at - 1) : 0; skip != 0) {
                at += skip - 1;
            } else if (cp == BACKSPACE && !cells.empty() && at < line.size() && static_cast<unsigned char>(line[at]) >= 0x20) {
                // Overstrike, as nroff makes bold and underlined letters: the
                // character written last is the one that shows.
                cells.pop_back();
            } else {
                writer.addCharacter(cp, offset, Run::body, cells);
            }
        }
        if (!cells.empty() || !split) formatter.emitLine(cells, marks);

        pos = end;
        if (pos < utf8.size()) pos += utf8.compare(pos, 2, "\r\n") == 0 ? 2 : 1;
    }
    if (!f2Found) return app::refused(fileName + ": no line begins with '" + options.f2Line + "' (--f2)");
    if (!f3Found) return app::refused(fileName + ": no line begins with '" + options.f3Line + "' (--f3)");
    return {};
}

}  // namespace builder
