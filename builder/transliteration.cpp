#include "builder/transliteration.hpp"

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

}  // namespace

Transliterator::Transliterator() : iconv_("IBM437//TRANSLIT", "UTF-8") {}

const std::string& Transliterator::bytesFor(char32_t cp, bool& replaced) {
    std::uint8_t byte = 0;
    if (cp >= 0x20 && cp < 0x7F) {
        // ASCII, the common case: no look-up.
        static thread_local std::string ascii(1, ' ');
        ascii[0] = static_cast<char>(cp);
        replaced = false;
        return ascii;
    }
    auto found = known_.find(cp);
    if (found == known_.end()) {
        std::string bytes;
        if (cp437::fromUnicode(cp, byte) && drawsAsItsGlyph(byte))
            bytes.assign(1, static_cast<char>(byte));
        else
            bytes = transliterate(cp);
        found = known_.emplace(cp, std::move(bytes)).first;
    }
    replaced = !(found->second.size() == 1 && cp437::fromUnicode(cp, byte) &&
                 byte == static_cast<std::uint8_t>(found->second[0]));
    return found->second;
}

std::string Transliterator::transliterate(char32_t cp) {
    if (!iconv_.opened()) return "?";
    std::string utf8;
    cp437::appendUtf8(utf8, cp);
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
