#include "builder/diagnostics.hpp"

#include "platform/host/cp437.hpp"

namespace builder {

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

}  // namespace

std::string located(const std::string& fileName, const SourcePlace& at, const std::string& message) {
    return fileName + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + message;
}

std::string hexByte(std::uint8_t byte) { return std::string{HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 15]} + "h"; }

std::string characterName(char32_t cp) {
    std::string hex;
    for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) hex += HEX_DIGITS[(cp >> shift) & 15];
    std::string glyph;
    cp437::appendUtf8(glyph, cp);
    return "'" + glyph + "' (U+" + hex + ")";
}

}  // namespace builder
