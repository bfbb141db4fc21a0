#include "app/overstrike.hpp"

#include <string_view>

#include "builder/decode_text.hpp"

namespace app {

std::vector<std::uint8_t> withoutOverstrikes(std::vector<std::uint8_t> text) {
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size());
    if (bytes.find('\b') == std::string_view::npos || !builder::validUtf8(bytes)) return text;
    // In place: what is kept is never more than what has been read.
    std::size_t kept = 0;
    for (const std::uint8_t byte : text) {
        if (byte != '\b' || kept == 0 || text[kept - 1] == '\n') {
            text[kept++] = byte;
            continue;
        }
        // The whole character before: its UTF-8 continuation bytes, then its lead.
        while (kept > 0 && (text[kept - 1] & 0xC0) == 0x80) --kept;
        if (kept > 0) --kept;
    }
    text.resize(kept);
    return text;
}

}  // namespace app
