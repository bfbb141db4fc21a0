/*
 * Writes a character's glyph and code point, with four hex digits up to FFFFh, six above.
 */
#include "builder/character_name.hpp"

#include "codec/cp437.hpp"
#include "codec/hex.hpp"

namespace builder {

std::string characterName(char32_t cp) {
    std::string glyph;
    cp437::appendUtf8(glyph, cp);
    return "'" + glyph + "' (U+" + hex::digits(cp, cp > 0xFFFF ? 6 : 4) + ")";
}

}  // namespace builder
