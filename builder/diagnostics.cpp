/*
 * Formats places, bytes and characters for the builder's messages, with no state kept between
 * calls.
 */
#include "builder/diagnostics.hpp"

#include "platform/host/cp437.hpp"
#include "platform/host/hex.hpp"

namespace builder {

std::string located(const std::string& fileName, const SourcePlace& at, const std::string& message) {
    return fileName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + message;
}

std::string hexByte(std::uint8_t byte) { return hex::suffixed(byte, 2); }

std::string characterName(char32_t cp) {
    std::string glyph;
    cp437::appendUtf8(glyph, cp);
    // Code points above FFFFh get six hex digits, the rest four: U+01F600, but U+00A9.
    return "'" + glyph + "' (U+" + hex::digits(cp, cp > 0xFFFF ? 6 : 4) + ")";
}

}  // namespace builder
