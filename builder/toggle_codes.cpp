#include "builder/toggle_codes.hpp"

#include "codec/hex.hpp"

namespace builder {

namespace {

bool mayBeCode(unsigned byte) { return byte >= 0x20 && byte != 0x7F && byte != 0xFF; }

// The order free codes are taken in: the defaults' neighbours first (Greek
// and mathematics, rare in most texts), box drawing next, ASCII last.
unsigned candidate(unsigned i) {
    static const unsigned starts[][2] = {{0xE0, 0xFF}, {0xB0, 0xE0}, {0x80, 0xB0}, {0x21, 0x7F}};
    for (const auto& range : starts) {
        if (i < range[1] - range[0]) return range[0] + i;
        i -= range[1] - range[0];
    }
    return 0;
}

}  // namespace

documentfile::Status chooseToggleCodes(const Rows& rows, const bool (&given)[3], documentfile::ImageHeader& header) {
    bool taken[256] = {};
    for (const Row& row : rows)
        for (const Cell& cell : row.cells) taken[cell.byte] = true;
    for (int pair = 0; pair < 3; ++pair) {
        const std::uint8_t asked = header.toggleCode[pair];
        if (given[pair] && (!mayBeCode(asked) || taken[asked]))
            return documentfile::refused(
                "--toggle code " + hex::suffixed(asked, 2) + " cannot switch pair " + std::to_string(pair + 1) +
                (taken[asked] ? ": the text holds that character" : ": codes are glyphs from 20h to FEh, not 7Fh") +
                "; leave the code to the builder (--toggle " + hex::digits(header.toggleAttr[pair], 2) +
                ") or give --format raw");
    }
    // The codes asked for, or the defaults, wherever the text leaves them free;
    // then a free glyph for each pair still without one.
    bool chosen[3] = {};
    for (int pair = 0; pair < 3; ++pair) {
        std::uint8_t& code = header.toggleCode[pair];
        if (!given[pair]) code = static_cast<std::uint8_t>(0xE0 + pair);
        if (!taken[code]) chosen[pair] = taken[code] = true;
    }
    for (int pair = 0; pair < 3; ++pair) {
        for (unsigned i = 0; !chosen[pair] && candidate(i) != 0; ++i) {
            const unsigned code = candidate(i);
            if (taken[code] || !mayBeCode(code)) continue;
            header.toggleCode[pair] = static_cast<std::uint8_t>(code);
            chosen[pair] = taken[code] = true;
        }
        if (!chosen[pair])
            return documentfile::refused("the text holds every glyph of code page 437; none is left for a colour switch");
    }
    return {};
}

}  // namespace builder
