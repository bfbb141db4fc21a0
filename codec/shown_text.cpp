/*
 * Makes outside text fit for a terminal by walking it character by character. characterLength
 * decides whether well-formed UTF-8 starts at a place; what is malformed or a control character
 * goes through hexBytes, and the rest is copied unchanged.
 */
#include "codec/shown_text.hpp"

#include <cstddef>

#include "codec/hex.hpp"

namespace shown {

namespace {

bool inRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The length of the well-formed UTF-8 character at `at`, or 0.
std::size_t characterLength(const std::string& text, std::size_t at) {
    // A place past the end reads as 0, which is no continuation byte, so a sequence cut off by the
    // end of the text gets length 0.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(at + i < text.size() ? text[at + i] : 0); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    const bool tail1 = inRange(byte(1), 0x80, 0xBF), tail2 = inRange(byte(2), 0x80, 0xBF),
               tail3 = inRange(byte(3), 0x80, 0xBF);
    if (inRange(lead, 0xC2, 0xDF)) return tail1 ? 2 : 0;
    // The second byte's narrower range after E0 and F0 shuts out overlong forms, after ED the
    // surrogates, and after F4 everything above U+10FFFF.
    if (lead == 0xE0) return inRange(byte(1), 0xA0, 0xBF) && tail2 ? 3 : 0;
    if (lead == 0xED) return inRange(byte(1), 0x80, 0x9F) && tail2 ? 3 : 0;
    if (inRange(lead, 0xE1, 0xEF)) return tail1 && tail2 ? 3 : 0;
    if (lead == 0xF0) return inRange(byte(1), 0x90, 0xBF) && tail2 && tail3 ? 4 : 0;
    if (lead == 0xF4) return inRange(byte(1), 0x80, 0x8F) && tail2 && tail3 ? 4 : 0;
    if (inRange(lead, 0xF1, 0xF3)) return tail1 && tail2 && tail3 ? 4 : 0;
    // Left over are 80-C1 and F5-FF, which cannot start a character.
    return 0;
}

bool controlCharacter(const std::string& text, std::size_t at, std::size_t length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1) return lead < 0x20 || lead == 0x7F;
    // U+0080 to U+009F, the C1 controls: C2 80 to C2 9F.
    return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

std::string hexBytes(const std::string& text, std::size_t at, std::size_t length) {
    std::string shown;
    for (std::size_t i = at; i < at + length; ++i)
        shown += "\\x" + hex::digits(static_cast<unsigned char>(text[i]), 2);
    return shown;
}

}  // namespace

std::string safely(const std::string& text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        if (length == 0) {
            // Only one byte is used up, so the next is judged afresh: E2 41 comes out as \xE2
            // followed by a plain A.
            shown += hexBytes(text, at, 1);
            ++at;
            continue;
        }
        shown += controlCharacter(text, at, length) ? hexBytes(text, at, length) : text.substr(at, length);
        at += length;
    }
    return shown;
}

}  // namespace shown
