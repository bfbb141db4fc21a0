#include "builder/markdown/delimiter_rows.hpp"

#include <algorithm>

namespace builder::markdown {

namespace {

constexpr std::size_t FEWEST = 3;  // the dashes and colons md4c wants in a column
// Rows of more columns are left as they are: the text md4c reads stays near
// the size of the source, which bounds what md4c lays out.
constexpr std::size_t MOST_COLUMNS = 64;

std::size_t leadingBlanks(std::string_view line) {
    std::size_t n = 0;
    while (n < line.size() && line[n] == ' ') ++n;
    return n;
}

// A fence opens or closes code: three or more backticks or tildes.
std::size_t fenceLength(std::string_view line, char& mark) {
    const std::size_t at = leadingBlanks(line);
    if (at >= line.size() || (line[at] != '`' && line[at] != '~')) return 0;
    std::size_t end = at;
    while (end < line.size() && line[end] == line[at]) ++end;
    if (end - at < 3) return 0;
    mark = line[at];
    return end - at;
}

// Whether the line is a delimiter row; `row` is the line with each column
// widened to three, or empty when none is narrower.
bool isDelimiterRow(std::string_view line, std::string& row) {
    row.clear();
    const std::size_t indent = leadingBlanks(line);
    if (indent > 3 || line.find('|') == std::string_view::npos) return false;
    row = line.substr(0, indent);
    bool narrow = false;
    std::size_t columns = 0;
    for (std::size_t at = indent; at < line.size();) {
        const char c = line[at];
        if (c == '|' || c == ' ' || c == '\t' || c == '\r') {
            row += c;
            ++at;
            continue;
        }
        const std::size_t from = at;
        if (line[at] == ':') ++at;
        const std::size_t dashesFrom = at;
        while (at < line.size() && line[at] == '-') ++at;
        if (at == dashesFrom) return false;
        const std::size_t dashesTo = at;
        if (at < line.size() && line[at] == ':') ++at;
        if (at < line.size() && line[at] != '|' && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') return false;
        const std::size_t wanted = at - from < FEWEST ? FEWEST - (at - from) : 0;
        narrow = narrow || wanted > 0;
        ++columns;
        row.append(line.substr(from, dashesTo - from));
        row.append(wanted, '-');
        row.append(line.substr(dashesTo, at - dashesTo));
    }
    if (!narrow || columns > MOST_COLUMNS) row.clear();
    return true;
}

bool mayHeadTable(std::string_view line) {
    return line.find('|') != std::string_view::npos && leadingBlanks(line) < line.size();
}

}  // namespace

std::size_t ParsedText::sourceOffset(std::size_t at) const {
    auto after = std::upper_bound(widened.begin(), widened.end(), at,
                                  [](std::size_t value, const Widened& w) { return value < w.end; });
    if (after == widened.begin()) return at;
    const std::size_t added = std::prev(after)->added;
    return at >= added ? at - added : 0;
}

ParsedText withDelimiterRowsWidened(std::string_view source) {
    ParsedText parsed;
    parsed.text.reserve(source.size() + 1);
    std::string_view previous;
    bool inTable = false;  // a table's rows go on to the first blank line
    char fence = 0;
    std::size_t fenceOpen = 0;  // the length of the open fence, 0 outside code
    std::size_t added = 0;
    for (std::size_t start = 0; start < source.size();) {
        std::size_t end = source.find('\n', start);
        end = end == std::string_view::npos ? source.size() : end + 1;
        const std::string_view line = source.substr(start, end - start);
        const std::string_view bare = line.substr(0, line.size() - (line.ends_with('\n') ? 1 : 0));
        start = end;
        char mark = 0;
        if (const std::size_t length = fenceLength(bare, mark); length > 0) {
            if (fenceOpen == 0) {
                fence = mark;
                fenceOpen = length;
            } else if (mark == fence && length >= fenceOpen &&
                       bare.find_first_not_of(" \r", leadingBlanks(bare) + length) == std::string_view::npos) {
                fenceOpen = 0;
            }
        }
        std::string row;
        if (leadingBlanks(bare) == bare.size() || fenceOpen > 0) inTable = false;
        else if (!inTable && mayHeadTable(previous)) inTable = isDelimiterRow(bare, row);
        if (row.empty()) {
            parsed.text += line;
        } else {
            added += row.size() - bare.size();
            parsed.text += row;
            parsed.text += line.substr(bare.size());
            parsed.widened.push_back({parsed.text.size(), added});
        }
        previous = bare;
    }
    return parsed;
}

}  // namespace builder::markdown
