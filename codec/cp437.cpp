/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8. Two tables, indexed by
 * byte, give the glyphs outside ASCII; toUnicode reads them directly and fromUnicode searches the
 * same tables backwards, then a short list of aliases. The UTF-8 functions work one character at a
 * time, and displayUtf8 joins both halves to turn raw bytes into printable text. Nothing here
 * keeps state between calls.
 */
#include "codec/cp437.hpp"

namespace cp437 {
namespace {

// Glyphs of 00h-1Fh; ASCII 20h-7Eh are themselves.
constexpr char32_t LOW[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr char32_t HOUSE = 0x2302;  // 7Fh

// Glyphs of 80h-FFh.
constexpr char32_t HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// One-way: U+03B2 goes to E1h, but toUnicode gives U+00DF for that byte, so text with an alias
// does not survive a round trip.
struct Alias {
    char32_t cp;
    std::uint8_t byte;
};

// Characters people type for a glyph the code page holds under another name.
constexpr Alias ALIASES[] = {
    {0x03B2, 0xE1},  // Greek small beta: the sharp s glyph serves as beta
    {0x03BC, 0xE6},  // Greek small mu: the micro sign
};

}  // namespace

char32_t toUnicode(std::uint8_t byte) {
    if (byte < 0x20) return LOW[byte];
    if (byte < 0x7F) return byte;
    if (byte == 0x7F) return HOUSE;
    return HIGH[byte - 0x80];
}

// 00h would otherwise put a NUL in the text, and FFh a no-break space; both show as a plain blank.
char32_t displayGlyph(std::uint8_t byte) {
    if (byte == 0x00 || byte == 0xFF) return U' ';
    return toUnicode(byte);
}

// Leaves `byte` untouched when it returns false. Two code points can share a byte: both U+0007 and
// U+2022 give 07h, so a caller that must tell a control from its picture has to look at `cp`.
bool fromUnicode(char32_t cp, std::uint8_t& byte) {
    if (cp < 0x80) {
        byte = static_cast<std::uint8_t>(cp);
        return true;
    }
    // Starts at 1 because LOW[0] is U+0000, which the ASCII branch has already taken.
    for (int b = 1; b < 0x20; ++b) {
        if (LOW[b] == cp) {
            byte = static_cast<std::uint8_t>(b);
            return true;
        }
    }
    if (cp == HOUSE) {
        byte = 0x7F;
        return true;
    }
    for (int i = 0; i < 128; ++i) {
        if (HIGH[i] == cp) {
            // The index is the byte less 80h: U+00E9 stands at index 2 and gives 82h.
            byte = static_cast<std::uint8_t>(0x80 + i);
            return true;
        }
    }
    for (const Alias& alias : ALIASES) {
        if (alias.cp == cp) {
            byte = alias.byte;
            return true;
        }
    }
    return false;
}

// Writes up to 4 bytes with no terminator, so `out` needs room for 4. The range of `cp` is not
// checked: a surrogate comes out as three bytes that decodeUtf8 refuses.
std::size_t encodeUtf8(char32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        // Six bits go in each following byte: U+2022 becomes E2h 80h A2h.
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

void appendUtf8(std::string& out, char32_t cp) {
    char bytes[4];
    out.append(bytes, encodeUtf8(cp, bytes));
}

// Moves `pos` past the character only on success; on failure both `pos` and `cp` keep their
// values, so a loop must step on by itself or it never ends.
bool decodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp) {
    if (pos >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length;
    char32_t value;
    char32_t smallest;
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte (80h to BFh) without a lead, or a byte from F8h up.
        return false;
    }
    if (text.size() - pos < static_cast<std::size_t>(length)) return false;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3F);
    }
    // `smallest` refuses overlong forms: C0h 80h decodes to 0, below the 80h a two-byte form must
    // reach.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    cp = value;
    pos += length;
    return true;
}

std::string displayUtf8(const std::uint8_t* bytes, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) appendUtf8(out, displayGlyph(bytes[i]));
    return out;
}

}  // namespace cp437
