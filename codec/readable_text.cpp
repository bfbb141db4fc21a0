/*
 * Turns a line's content bytes into UTF-8 one at a time: each passes through a small buffer, and
 * those that show nothing add no bytes.
 */
#include "codec/readable_text.hpp"

#include "codec/cp437.hpp"

namespace cp437 {

namespace {

constexpr std::uint8_t TAB = 0x09;
constexpr std::uint8_t F2_MARK = 0x00;
constexpr std::uint8_t F3_MARK = 0xFF;

}  // namespace

ToggleCodes toggleCodesOf(const std::uint8_t* header) {
    return ToggleCodes{{header[TOGGLE_CODES_OFFSET], header[TOGGLE_CODES_OFFSET + 2], header[TOGGLE_CODES_OFFSET + 4]}};
}

std::size_t readableByte(std::uint8_t byte, const ToggleCodes& toggles, char* out) {
    // In the viewer's order: a tab is a tab even when a toggle has its code.
    if (byte == TAB) {
        for (std::size_t i = 0; i < READABLE_MOST; ++i) out[i] = ' ';
        return READABLE_MOST;
    }
    if (byte == F2_MARK || byte == F3_MARK) return 0;
    for (const std::uint8_t code : toggles.codes)
        if (code == byte) return 0;
    // toUnicode and displayGlyph differ only for 00h and FFh, which have already returned above.
    return encodeUtf8(toUnicode(byte), out);
}

void appendReadable(std::string& out, const std::uint8_t* bytes, std::size_t n, const ToggleCodes& toggles) {
    // Sized for a tab's 8 blanks, which also covers the 4 bytes encodeUtf8 may write.
    char one[READABLE_MOST];
    for (std::size_t i = 0; i < n; ++i) out.append(one, readableByte(bytes[i], toggles, one));
}

}  // namespace cp437
