/*
 * Turns the text form of a screen test into a ScreenCase, and turns a viewer run back into the
 * same form so the two can be compared as strings. readCase goes through the text by keyword,
 * collects the document, options and expected screen, and makes the image at the end; format
 * problems it detects go into the error field. expectedAs and shownAs both end in caseText, so
 * their layouts cannot drift apart. shownAs starts from the case's own legend, which keeps the
 * attribute letters comparable.
 */
#include "tests/screens/screen_case.hpp"

#include <sstream>

#include "builder/build_document.hpp"
#include "codec/cp437.hpp"
#include "codec/hex.hpp"
#include "tests/support/documents.hpp"

namespace screencase {

namespace {

constexpr int ROWS = 25;

// Matches only at the start of the line and drops a single space after the word, so further spaces
// belong to the value: "tail: /s" gives "/s". When the word does not match, rest is left alone.
bool takeWord(const std::string& line, const std::string& word, std::string& rest) {
    if (line.rfind(word, 0) != 0) return false;
    rest = line.substr(word.size());
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return true;
}

// A line of the case as code page 437 bytes (the case holds its glyphs as UTF-8).
bool cp437Bytes(const std::string& text, std::string& bytes) {
    // The loop has no step of its own because decodeUtf8 moves at past each character. On failure,
    // bytes keeps what was converted so far.
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp;
        std::uint8_t byte;
        if (!cp437::decodeUtf8(text, at, cp) || !cp437::fromUnicode(cp, byte)) return false;
        bytes += static_cast<char>(byte);
    }
    return true;
}

// "|...|" rows, `count` of them, from the lines at `at`.
bool barRows(const std::vector<std::string>& lines, std::size_t& at, std::vector<std::string>& rows) {
    // On success at is left one past the last row; on failure it stays at the line that did not
    // fit. Callers step back by one to suit their own loop.
    for (int row = 0; row < ROWS; ++row, ++at) {
        if (at >= lines.size()) return false;
        const std::string& line = lines[at];
        // The length check keeps a lone bar from counting as both the opening and the closing one.
        if (line.size() < 2 || line.front() != '|' || line.back() != '|') return false;
        rows.push_back(line.substr(1, line.size() - 2));
    }
    return true;
}

// Fields may come in any order, and those not named keep their defaults. For example "pair3=2E"
// sets toggleAttr[2] to 0x2E. An unknown name fails the line, but fields before it are already
// stored.
bool readHeader(const std::string& fields, documentfile::ImageHeader& header) {
    std::istringstream in(fields);
    for (std::string field; in >> field;) {
        const std::size_t eq = field.find('=');
        std::uint8_t value;
        if (eq == std::string::npos || !hex::parseByte(field.substr(eq + 1), value)) return false;
        const std::string name = field.substr(0, eq);
        if (name == "normal") header.normalAttr = value;
        else if (name == "status") header.statusAttr = value;
        else if (name.size() == 5 && name.rfind("pair", 0) == 0 && name[4] >= '1' && name[4] <= '3')
            header.toggleAttr[name[4] - '1'] = value;
        else return false;
    }
    return true;
}

// Two flags cover the four kinds: color is ega alone, mono is both, mda is monochrome alone and
// cga is neither.
bool readDisplay(const std::string& kind, script::RunOptions& options) {
    if (kind != "color" && kind != "mono" && kind != "cga" && kind != "mda") return false;
    options.monochrome = kind == "mono" || kind == "mda";
    options.ega = kind == "color" || kind == "mono";
    return true;
}

std::string cursorText(const script::Cursor& cursor) {
    return std::to_string(cursor.row) + "," + std::to_string(cursor.col) + (cursor.visible ? " shown" : " hidden");
}

// The map is sorted by letter, so the text does not depend on the order in which the case lists
// its pairs.
std::string legendText(const std::map<char, std::uint8_t>& legend) {
    std::string text;
    for (const auto& [letter, attr] : legend) text += std::string(" ") + letter + "=" + hex::digits(attr, 2);
    return text;
}

std::string caseText(const ScreenCase& c, const std::vector<std::string>& screen,
                     const std::map<char, std::uint8_t>& legend, const std::vector<std::string>& attrs,
                     const std::string& cursor) {
    std::string text = "screen:\n";
    for (const std::string& row : screen) text += "|" + row + "|\n";
    text += "attrs:" + legendText(legend) + "\n";
    for (const std::string& row : attrs) text += "|" + row + "|\n";
    (void)c;
    return text + "cursor: " + cursor + "\n";
}

}  // namespace

// Reading continues after an error, and a later one replaces the earlier message.
ScreenCase readCase(const std::string& text) {
    ScreenCase c;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<std::string> documentLines;
    documentfile::ImageHeader header;
    // -1 means no "numbered" document was asked for, since 0 is a possible count.
    int numbered = -1;
    // Starts as a refusal so that ok() holds at the end only if the builder really made a
    // document.
    builder::BuildResult built = documentfile::refused("no text");
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        std::string rest;
        if (line.empty()) continue;
        if (line.front() == '#') {
            if (c.title.empty()) c.title = line.substr(line.find_first_not_of("# "));
        } else if (takeWord(line, "document:", rest)) {
            if (rest.rfind("numbered ", 0) == 0) {
                numbered = std::stoi(rest.substr(9));
            } else if (rest == "lines") {
                // Stops on "end", which the outer loop's own step then skips. Lines in between are
                // not looked at for keywords, so a document may contain "keys:" or a line
                // beginning with #.
                for (++at; at < lines.size() && lines[at] != "end"; ++at) {
                    std::string bytes;
                    if (!cp437Bytes(lines[at], bytes)) c.error = "a document line code page 437 lacks: " + lines[at];
                    documentLines.push_back(bytes);
                }
            } else if (rest == "markdown" || rest == "text") {
                // A text the builder makes the document of, as `selfdoc build` would.
                std::string source;
                // getline removed the newlines, so each is put back for the builder.
                for (++at; at < lines.size() && lines[at] != "end"; ++at) source += lines[at] + "\n";
                built = builder::buildDocument({reinterpret_cast<const std::uint8_t*>(source.data()), source.size()},
                                               rest == "markdown" ? "README.md" : "notes.txt");
                if (!built.ok()) c.error = "the builder refused the text: " + built.error();
            } else {
                c.error = "document: numbered N, lines, markdown or text";
            }
        } else if (takeWord(line, "header:", rest)) {
            if (!readHeader(rest, header)) c.error = "header: normal= status= pair1= pair2= pair3=, in hex";
        } else if (takeWord(line, "tail:", rest)) {
            // takeWord removed the space after the colon; it is restored because a DOS command
            // tail begins with the space typed after the program's name.
            c.options.tail = " " + rest;
        } else if (takeWord(line, "display:", rest)) {
            if (!readDisplay(rest, c.options)) c.error = "display: color, mono, cga or mda";
        } else if (takeWord(line, "keys:", rest)) {
            std::istringstream words(rest);
            for (std::string word; words >> word;) c.keys.push_back(word);
        } else if (takeWord(line, "screen:", rest)) {
            // barRows needs the first row, not the keyword line. Stepping back afterwards makes up
            // for the outer loop's step, which would otherwise skip the line after the rows, or
            // the one that broke them off.
            ++at;
            if (!barRows(lines, at, c.screen)) c.error = "screen: 25 rows between bars";
            --at;
        } else if (takeWord(line, "attrs:", rest)) {
            std::istringstream pairs(rest);
            for (std::string pair; pairs >> pair;) {
                std::uint8_t attr;
                // A pair is exactly four characters, such as a=1B.
                if (pair.size() != 4 || pair[1] != '=' || !hex::parseByte(pair.substr(2), attr))
                    c.error = "attrs: LETTER=HH ...";
                else
                    c.legend[pair[0]] = attr;
            }
            ++at;
            if (!barRows(lines, at, c.attrs)) c.error = "attrs: 25 rows between bars";
            --at;
        } else if (takeWord(line, "cursor:", rest)) {
            c.cursor = rest;
        } else {
            c.error = "a line of no kind: " + line;
        }
    }
    // The image is made only now, so "header:" may stand before or after "document:". A built
    // document keeps the builder's own header; the other two take the one read here. With no
    // document given, the image is made from an empty list of lines.
    if (numbered >= 0) c.image = testdoc::numbered(numbered, header);
    else if (built.ok()) c.image = built.value().image;
    else c.image = testdoc::image(documentLines, header);
    // Reported only when nothing else went wrong, so that it does not hide the more exact message.
    if (c.screen.empty() && c.error.empty()) c.error = "no screen:";
    return c;
}

std::string expectedAs(const ScreenCase& c) { return caseText(c, c.screen, c.legend, c.attrs, c.cursor); }

std::string shownAs(const ScreenCase& c, const script::RunResult& r) {
    std::map<char, std::uint8_t> legend = c.legend;
    std::map<std::uint8_t, char> letterOf;
    // emplace keeps the first entry, so if two letters stand for one attribute, the earlier letter
    // is used.
    for (const auto& [letter, attr] : legend) letterOf.emplace(attr, letter);
    std::vector<std::string> screen, attrs;
    for (int row = 0; row < ROWS; ++row) {
        screen.push_back(r.screenRow(row));
        std::string letters;
        for (int col = 0; col < 80; ++col) {
            const std::uint8_t attr = r.attrAt(row, col);
            // An attribute the legend lacks takes the first unused letter from a onwards. With
            // a=1B and b=4F given, a cell of 2E becomes c, and later cells of 2E reuse it.
            if (!letterOf.count(attr)) {
                char next = 'a';
                while (legend.count(next)) ++next;
                legend[next] = attr;
                letterOf[attr] = next;
            }
            letters += letterOf[attr];
        }
        attrs.push_back(letters);
    }
    return caseText(c, screen, legend, attrs, cursorText(r.cursor));
}

}  // namespace screencase
