/*
 * Turns the bytes of a file into UTF-8 and judges whether the outcome is text. decodeSource tries
 * the sources of certainty in turn: the encoding named by the caller, a byte order mark, validity
 * as UTF-8, and last a guess that is reported in the note. Its result is a view, either into the
 * input bytes or into the caller's converted string, so both must outlive it and stay unchanged.
 * checkIsText expects the decoded text, since raw UTF-16 would be refused for its NUL bytes.
 */
#include "builder/decode_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "builder/iconv_text.hpp"
#include "codec/cp437.hpp"

namespace builder {

namespace {

documentfile::Result<SourceText> convertedInto(std::string& converted, std::string_view bytes, const char* from,
                                      const std::string& fileName, bool replaceInvalid) {
    documentfile::Result<std::string> utf8 = convertToUtf8(from, bytes, replaceInvalid);
    if (!utf8.ok()) return documentfile::refused(fileName + ": " + utf8.error());
    // The view returned below points into the caller's string, not into the local result, which
    // ends with this call.
    converted = std::move(utf8.value());
    return SourceText{converted, {}};
}

// The control bytes the text format reads as such (and NUL, which no text holds).
bool keepsItsMeaning(std::uint8_t byte) {
    return byte == 0x00 || byte == 0x08 || byte == 0x09 || byte == 0x0A || byte == 0x0C || byte == 0x0D ||
           byte == 0x1B;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// UTF-16 without its byte order mark looks like text with a NUL beside every
// ASCII letter: say which encoding to name.
std::string utf16Hint(std::string_view bytes) {
    // "Hi" in UTF-16LE is 48 00 69 00, with its NULs at odd offsets; in UTF-16BE they are at even
    // ones. More than a third of the sample must be NUL on one side, so 1366 of 4096 bytes give a
    // hint and a few stray NULs give none.
    std::size_t even = 0, odd = 0;
    const std::size_t sample = std::min<std::size_t>(bytes.size(), 4096);
    for (std::size_t i = 0; i < sample; ++i)
        if (bytes[i] == 0) ++(i % 2 == 0 ? even : odd);
    if (odd * 3 > sample) return " (or UTF-16 without its byte order mark: give --encoding UTF-16LE)";
    if (even * 3 > sample) return " (or UTF-16 without its byte order mark: give --encoding UTF-16BE)";
    return {};
}

}  // namespace

bool validUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        // Eight bytes of ASCII at a time: most texts are mostly ASCII.
        std::uint64_t eight = 0;
        if (text.size() - pos >= sizeof eight) {
            std::memcpy(&eight, text.data() + pos, sizeof eight);
            // A byte outside ASCII has its top bit set, so one mask tests all eight whatever the
            // byte order of the machine.
            if ((eight & 0x8080808080808080u) == 0) {
                pos += sizeof eight;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        // decodeUtf8 must move pos past the character, or the loop would not end; the code point
        // itself is not used.
        if (!cp437::decodeUtf8(text, pos, cp)) return false;
    }
    return true;
}

std::string utf8FromCp437(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        // 41h and 0Ah are copied, while 01h, 7Fh and 80h go through the code page table.
        if (byte < 0x80 && byte != 0x7F && (byte >= 0x20 || keepsItsMeaning(byte))) utf8 += c;
        else cp437::appendUtf8(utf8, cp437::toUnicode(byte));
    }
    return utf8;
}

documentfile::Result<SourceText> decodeSource(std::string_view bytes, const std::string& fileName, const std::string& encoding,
                                     std::string& converted) {
    if (encoding == CODE_PAGE_437) {
        converted = utf8FromCp437(bytes);
        return SourceText{converted, {}};
    }
    // A named encoding is taken at its word: no mark is looked for, and an invalid byte refuses
    // the file instead of being replaced.
    if (!encoding.empty()) return convertedInto(converted, bytes, encoding.c_str(), fileName, false);
    if (startsWith(bytes, "\xEF\xBB\xBF")) {
        // With the mark gone, valid text falls through to the plain UTF-8 return below; FFh and
        // FEh never occur in UTF-8, so neither UTF-16 test can match it.
        bytes.remove_prefix(3);
        if (!validUtf8(bytes))
            return documentfile::refused(fileName + ": begins with the mark of UTF-8 but is not UTF-8; give --encoding NAME");
    }
    if (startsWith(bytes, "\xFF\xFE")) return convertedInto(converted, bytes.substr(2), "UTF-16LE", fileName, false);
    if (startsWith(bytes, "\xFE\xFF")) return convertedInto(converted, bytes.substr(2), "UTF-16BE", fileName, false);
    if (validUtf8(bytes)) return SourceText{bytes, {}};
    // Tried last because nearly any bytes pass as Windows-1252. The few it leaves undefined, such
    // as 81h, become U+FFFD, so the guess does not fail on them.
    documentfile::Result<SourceText> source = convertedInto(converted, bytes, "WINDOWS-1252", fileName, true);
    if (source.ok()) source.value().note = fileName + ": not UTF-8, read as Windows-1252 (--encoding NAME names another)";
    return source;
}

documentfile::Status checkIsText(std::string_view utf8, const std::string& fileName) {
    if (!utf8.empty() && std::memchr(utf8.data(), 0, utf8.size()))
        return documentfile::refused(fileName + ": holds NUL bytes, so it is no text file" + utf16Hint(utf8));
    std::size_t controls = 0;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        // Eight ASCII characters at a time, none of them below 20h.
        constexpr std::uint64_t ONES = 0x0101010101010101u, HIGH = 0x8080808080808080u;
        std::uint64_t eight = 0;
        if (utf8.size() - at >= sizeof eight) {
            std::memcpy(&eight, utf8.data() + at, sizeof eight);
            // Subtracting 20h from each byte sets the top bit of one below 20h: 0Ah gives EAh,
            // while 41h gives 21h. A borrow can spoil the next byte's result, but it starts only
            // at a byte that already sends the eight to the slow path.
            if (((eight & HIGH) | ((eight - 0x20 * ONES) & ~eight & HIGH)) == 0) {
                characters += sizeof eight;
                at += sizeof eight;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(utf8[at++]);
        // Continuation bytes (10xxxxxx) are not counted, so a two-byte é is one character.
        characters += (byte & 0xC0) != 0x80;
        controls += byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != 0x1B;
    }
    // A few stray controls are replaced; a text made mostly of them is data.
    if (controls > 16 && controls * 10 > characters)
        return documentfile::refused(fileName + ": " + std::to_string(controls) + " of its " + std::to_string(characters) +
                            " characters are control characters, so it is no text file");
    return {};
}

}  // namespace builder
