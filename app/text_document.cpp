/*
 * Turns the bytes of a text into records, one a line, in a single pass. The main loop deals with
 * line ends itself and sends the rest through nextByte, which finds the document byte, and
 * addByte, which puts it into the current record. One Converter carries the records, the open line
 * and the place through the pass. The first failure stores its message and stops the pass, with
 * `ok` still false.
 */
#include "app/text_document.hpp"

#include <string_view>

#include "app/image_check.hpp"
#include "platform/host/cp437.hpp"

namespace app {

namespace {

constexpr char32_t SYMBOL_FOR_NULL = 0x2400;  // a visible way to write the F2 marker 00h

struct Place {
    std::size_t line = 1;
    std::size_t column = 1;
};

// `name` is a reference, so the string must outlive the converter. `place` is where the next
// character stands, which is what the messages need.
struct Converter {
    const std::string& name;
    TextRecords result;
    layout::Record current;
    std::size_t expanded = 0;
    bool lineOpen = false;  // something of the current line has been read
    Place place;

    // Returns false in every case, so that a caller can report and give up in one return.
    bool fail(const Place& at, const std::string& message) {
        result.error = name + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                       ": " + message;
        return false;
    }

    bool endLine() {
        if (result.records.size() == MOST_LINES)
            return fail(place, "more than " + std::to_string(MOST_LINES) +
                                   " lines; a document holds at most " + std::to_string(MOST_LINES));
        result.records.push_back(std::move(current));
        // A moved-from record has no promised content; this makes it empty for the next line.
        current.clear();
        expanded = 0;
        lineOpen = false;
        ++place.line;
        place.column = 1;
        return true;
    }

    bool addByte(std::uint8_t byte) {
        // Counts the width after tab expansion, not the stored bytes: a letter, a tab and a letter
        // are 3 bytes in the record but count 10.
        expanded += byte == 0x09 ? TAB_WIDTH : 1;
        // Checked before the column moves on, so the message points at the character that went
        // over the limit.
        if (expanded > EXPANSION_LIMIT)
            return fail(place, "the line expands to more than " + std::to_string(EXPANSION_LIMIT) +
                                   " bytes (each tab counts 8); the limit is " +
                                   std::to_string(EXPANSION_LIMIT));
        current.push_back(byte);
        lineOpen = true;
        ++place.column;
        return true;
    }
};

std::string hexByte(std::uint8_t byte) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string{digits[byte >> 4], digits[byte & 15]} + "h";
}

std::string codePointName(char32_t cp) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Four digits up to FFFF, six above: 263A stays 263A, 1F600 becomes 01F600.
    for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) hex += digits[(cp >> shift) & 15];
    std::string glyph;
    cp437::appendUtf8(glyph, cp);
    return "'" + glyph + "' (U+" + hex + ")";
}

// The byte for a character of the text, or a message why there is none.
bool byteFor(char32_t cp, std::uint8_t& byte, std::string& why) {
    if (cp == SYMBOL_FOR_NULL) {
        byte = 0x00;
        return true;
    }
    if (!cp437::fromUnicode(cp, byte)) {
        why = codePointName(cp) + " has no code page 437 form";
        return false;
    }
    // The pictures of 09h, 0Ah and 0Dh would become a tab or a line end,
    // not the glyph the author wrote.
    if (cp >= 0x80 && (byte == 0x09 || byte == 0x0A || byte == 0x0D)) {
        why = codePointName(cp) + " is code page 437 byte " + hexByte(byte) +
              (byte == 0x09 ? ", a tab" : ", a line end") + ", which cannot show as that glyph";
        return false;
    }
    return true;
}

// One character at text[pos]: its byte in the document, advancing pos.
bool nextByte(Converter& c, std::string_view text, std::size_t& pos, TextEncoding encoding,
              std::uint8_t& byte) {
    if (encoding == TextEncoding::cp437) {
        // Any byte is taken as it is; the main loop has already dealt with CR and LF.
        byte = static_cast<std::uint8_t>(text[pos++]);
        return true;
    }
    char32_t cp = 0;
    // The message reads text[pos], so a failed decode has to leave pos on a byte of the text.
    if (!cp437::decodeUtf8(text, pos, cp))
        return c.fail(c.place, "not UTF-8 (byte " + hexByte(static_cast<std::uint8_t>(text[pos])) +
                                   "); give --cp437 for a file in code page 437");
    std::string why;
    if (!byteFor(cp, byte, why)) return c.fail(c.place, why);
    return true;
}

}  // namespace

TextRecords recordsFromText(const std::string& name, const std::vector<std::uint8_t>& bytes,
                            TextEncoding encoding) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The values follow the order of Converter's fields; a field put in between needs its value
    // here too.
    Converter c{name, {}, {}, 0, false, {}};
    std::size_t pos = 0;
    // An editor's byte order mark is no character of the first line.
    if (encoding == TextEncoding::utf8 && text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            ++pos;
            if (!c.endLine()) return c.result;
            continue;
        }
        if (text[pos] == '\r') {
            if (pos + 1 < text.size() && text[pos + 1] == '\n') {
                ++pos;
                // Only the CR is passed over; the next turn finds the LF and ends the line, so CR
                // LF gives one record and no stray byte.
                c.lineOpen = true;
                continue;
            }
            c.fail(c.place, "a carriage return inside a line; lines end in LF or CR LF");
            return c.result;
        }
        std::uint8_t byte = 0;
        if (!nextByte(c, text, pos, encoding, byte) || !c.addByte(byte)) return c.result;
    }
    // Takes in a last line without an end: "a", LF, "b" gives two records, while "a", LF gives
    // one, since endLine has closed the line.
    if (c.lineOpen && !c.endLine()) return c.result;
    if (c.result.records.empty()) {
        c.fail(Place{}, "an empty document; a document holds at least one line");
        return c.result;
    }
    c.result.ok = true;
    return c.result;
}

}  // namespace app
