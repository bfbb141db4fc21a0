/*
 * Quotes a character's glyph beside its code point in four hex digits, or six above FFFFh.
 */
#include "builder/character_name.hpp"

#include "platform/host/cp437.hpp"
#include "platform/host/hex.hpp"

namespace builder {

std::string characterName(char32_t cp) {
    std::string glyph;
    cp437::appendUtf8(glyph, cp);
    return "'" + glyph + "' (U+" + hex::digits(cp, cp > 0xFFFF ? 6 : 4) + ")";
}

}  // namespace builder
