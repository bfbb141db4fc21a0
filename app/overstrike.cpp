/*
 * Rebuilds the text in one pass, using the output as a stack: a backspace pops the last character
 * instead of being added.
 */
#include "app/overstrike.hpp"

#include <string_view>

#include "builder/decode_text.hpp"

namespace app {

std::vector<std::uint8_t> withoutOverstrikes(const std::vector<std::uint8_t>& text) {
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size());
    if (bytes.find('\b') == std::string_view::npos || !builder::validUtf8(bytes)) return text;
    std::vector<std::uint8_t> out;
    out.reserve(text.size());
    for (const std::uint8_t byte : text) {
        // "X\bX" pops the first X and keeps the second. In "a\b\b" the second backspace finds
        // `out` empty and is kept.
        if (byte != '\b' || out.empty() || out.back() == '\n') {
            out.push_back(byte);
            continue;
        }
        // The whole character before: its UTF-8 continuation bytes, then its lead.
        while (!out.empty() && (out.back() & 0xC0) == 0x80) out.pop_back();
        if (!out.empty()) out.pop_back();
    }
    return out;
}

}  // namespace app
