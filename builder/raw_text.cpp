#include "builder/raw_text.hpp"

#include <string_view>
#include <utility>

#include "builder/character_name.hpp"
#include "builder/source_index.hpp"
#include "core/document/image_layout.hpp"
#include "codec/cp437.hpp"
#include "codec/hex.hpp"

namespace builder {

namespace {

constexpr char32_t SYMBOL_FOR_NULL = 0x2400;  // a visible way to write the F2 marker 00h

using Place = SourcePlace;

struct Converter {
    const std::string& name;
    std::vector<documentfile::Record> records;
    documentfile::Record current;
    std::size_t expanded = 0;
    bool lineOpen = false;  // something of the current line has been read
    Place place;
    documentfile::Diagnostic refusal;

    bool fail(const Place& at, const std::string& message) {
        refusal = documentfile::located(locatedText(name, at, message));
        return false;
    }

    bool endLine() {
        if (records.size() == MOST_LINES)
            return fail(place, "more than " + std::to_string(MOST_LINES) +
                                   " lines; a document holds at most " + std::to_string(MOST_LINES));
        records.push_back(std::move(current));
        current.clear();
        expanded = 0;
        lineOpen = false;
        ++place.line;
        place.column = 1;
        return true;
    }

    bool addByte(std::uint8_t byte) {
        expanded += byte == 0x09 ? layout::TAB_WIDTH : 1;
        if (expanded > layout::EXPANSION_LIMIT)
            return fail(place, "the line expands to more than " + std::to_string(layout::EXPANSION_LIMIT) +
                                   " bytes (each tab counts 8); the limit is " +
                                   std::to_string(layout::EXPANSION_LIMIT));
        current.push_back(byte);
        lineOpen = true;
        ++place.column;
        return true;
    }
};

// The byte for a character of the text, or a message why there is none.
bool byteFor(char32_t cp, std::uint8_t& byte, std::string& why) {
    if (cp == SYMBOL_FOR_NULL) {
        byte = 0x00;
        return true;
    }
    if (!cp437::fromUnicode(cp, byte)) {
        why = characterName(cp) + " has no code page 437 form";
        return false;
    }
    // The pictures of 09h, 0Ah and 0Dh would become a tab or a line end,
    // not the glyph the author wrote.
    if (cp >= 0x80 && (byte == 0x09 || byte == 0x0A || byte == 0x0D)) {
        why = characterName(cp) + " is code page 437 byte " + hex::suffixed(byte, 2) +
              (byte == 0x09 ? ", a tab" : ", a line end") + ", which cannot show as that glyph";
        return false;
    }
    return true;
}

// One character at text[pos]: its byte in the document, advancing pos.
bool nextByte(Converter& c, std::string_view text, std::size_t& pos, TextEncoding encoding,
              std::uint8_t& byte) {
    if (encoding == TextEncoding::cp437) {
        byte = static_cast<std::uint8_t>(text[pos++]);
        return true;
    }
    char32_t cp = 0;
    if (!cp437::decodeUtf8(text, pos, cp))
        return c.fail(c.place, "not UTF-8 (byte " + hex::suffixed(static_cast<std::uint8_t>(text[pos]), 2) +
                                   "); give --cp437 for a file in code page 437");
    std::string why;
    if (!byteFor(cp, byte, why)) return c.fail(c.place, why);
    return true;
}

}  // namespace

TextRecords recordsFromText(const std::string& name, std::string_view text, TextEncoding encoding) {
    Converter c{name, {}, {}, 0, false, {}, {}};
    std::size_t pos = 0;
    // An editor's byte order mark is no character of the first line.
    if (encoding == TextEncoding::utf8 && text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            ++pos;
            if (!c.endLine()) return c.refusal;
            continue;
        }
        if (text[pos] == '\r') {
            if (pos + 1 < text.size() && text[pos + 1] == '\n') {
                ++pos;
                c.lineOpen = true;
                continue;
            }
            c.fail(c.place, "a carriage return inside a line; lines end in LF or CR LF");
            return c.refusal;
        }
        std::uint8_t byte = 0;
        if (!nextByte(c, text, pos, encoding, byte) || !c.addByte(byte)) return c.refusal;
    }
    if ((c.lineOpen || c.records.empty()) && !c.endLine()) return c.refusal;
    return std::move(c.records);
}

}  // namespace builder
