#include "builder/transliteration.hpp"

#include <unicode/uchar.h>

#include "builder/emoji_names.hpp"
#include "builder/symbol_glyphs.hpp"
#include "codec/cp437.hpp"

namespace builder {

namespace {

// Bytes the code page gives a glyph but the viewer does not draw as one
// everywhere: the marks of F2 and F3, the tab, and what the DOS console takes
// for bell, backspace and line ends when pages go through standard output.
bool drawsAsItsGlyph(std::uint8_t byte) {
    return byte != 0x00 && byte != 0x07 && byte != 0x08 && byte != 0x09 && byte != 0x0A && byte != 0x0D &&
           byte != 0xFF;
}

bool ownByte(char32_t cp, std::uint8_t& byte) { return cp437::fromUnicode(cp, byte) && drawsAsItsGlyph(byte); }

// The punctuation of other scripts, which neither iconv nor ICU spells.
const char* punctuationOf(char32_t cp) {
    switch (cp) {
    case 0x060C: return ",";   // Arabic comma
    case 0x061B: return ";";   // Arabic semicolon
    case 0x061F: return "?";   // Arabic question mark
    case 0x066A: return "%";   // Arabic percent sign
    case 0x06D4: return ".";   // Arabic full stop
    case 0x05BE: return "-";   // Hebrew maqaf
    case 0x05F3: return "'";   // Hebrew geresh
    case 0x05F4: return "\""; // Hebrew gershayim
    case 0x0964: return ".";   // Devanagari danda
    case 0x0965: return ".";   // double danda
    case 0x0640: return "";    // Arabic tatweel, which only draws a letter out
    default: return nullptr;
    }
}

std::string utf8Of(char32_t cp) {
    std::string utf8;
    cp437::appendUtf8(utf8, cp);
    return utf8;
}

}  // namespace

Transliterator::Transliterator() : iconv_("IBM437//TRANSLIT", "UTF-8") {}

bool Transliterator::isMark(char32_t cp) {
    const auto type = u_charType(static_cast<UChar32>(cp));
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

std::size_t Transliterator::columnsOf(char32_t cp) {
    if (cp < 0x80) return 1;
    if (isMark(cp) || cp == 0x200B || cp == 0x200D || cp == 0xFE0F) return 0;
    const auto width = u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

const Spelled& Transliterator::spellingOf(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) {
        // ASCII, the common case: no look-up.
        static thread_local Spelled ascii{" ", Spelling::itself};
        ascii.bytes[0] = static_cast<char>(cp);
        return ascii;
    }
    auto found = known_.find(cp);
    if (found == known_.end()) found = known_.emplace(cp, spell(cp)).first;
    return found->second;
}

Spelled Transliterator::spell(char32_t cp) {
    std::uint8_t byte = 0;
    if (ownByte(cp, byte)) return {std::string(1, static_cast<char>(byte)), Spelling::itself};
    std::string_view glyph;
    if (symbolGlyph(cp, glyph)) return {std::string(glyph), Spelling::replaced};
    if (const char* ascii = punctuationOf(cp)) return {ascii, Spelling::replaced};
    if (std::string bytes = iconvBytes(cp); bytes != "?") return {bytes, Spelling::replaced};
    if (std::string shortcode = shortcodeOf(cp); !shortcode.empty()) return {shortcode, Spelling::replaced};
    const std::string utf8 = utf8Of(cp);
    const std::string latin = spelledInLatin(utf8);
    if (latin != utf8) {
        std::string bytes = cp437Bytes(latin);
        if (bytes.find('?') == std::string::npos) return {bytes, Spelling::script};
    }
    return {"?", Spelling::unknown};
}

std::string Transliterator::spelledWord(std::string_view utf8, Cyrillic cyrillic) {
    return cp437Bytes(spelledInLatin(utf8, cyrillic));
}

// ICU's spelling as code page bytes: what it left of another script is "?".
std::string Transliterator::cp437Bytes(std::string_view utf8) {
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t cp = 0;
        if (!cp437::decodeUtf8(utf8, at, cp)) {
            bytes += '?';
            ++at;
            continue;
        }
        std::uint8_t byte = 0;
        if (cp >= 0x20 && cp < 0x7F) bytes += static_cast<char>(cp);
        else if (ownByte(cp, byte)) bytes += static_cast<char>(byte);
        else bytes += iconvBytes(cp);
    }
    return bytes;
}

std::string Transliterator::iconvBytes(char32_t cp) {
    if (!iconv_.opened()) return "?";
    std::string utf8 = utf8Of(cp);
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char buffer[32];
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    {
        const Utf8LocaleScope locale;
        iconv(iconv_.get(), nullptr, nullptr, nullptr, nullptr);
        if (iconv(iconv_.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return "?";
    }
    std::string bytes(buffer, static_cast<std::size_t>(out - buffer));
    // iconv's own code page 437 has controls where ours has pictures, and
    // gives a no-break space for thin spaces: keep to bytes that draw.
    for (char& c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b == 0xFF) c = ' ';
        else if (b < 0x20 || b == 0x7F) c = '?';
    }
    return bytes;
}

}  // namespace builder
