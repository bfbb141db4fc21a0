/*
 * Writes numbers and bytes as upper-case hexadecimal and reads one or two digits back. Writing
 * draws on one digit table; reading goes through digitValue, with parseByte dropping a prefix
 * before parseDigits does the work.
 */
#include "codec/hex.hpp"

namespace hex {

namespace {

constexpr char DIGITS[] = "0123456789ABCDEF";

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string digits(std::uint64_t value, int width) {
    std::string text;
    // Runs at least once, so 0 gives "0". The lowest digit comes out first and goes in front: FD3h
    // grows as "3", "D3", "FD3".
    do {
        text.insert(text.begin(), DIGITS[value & 15]);
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string suffixed(std::uint64_t value, int width) { return digits(value, width) + "h"; }

void appendByte(std::string& out, std::uint8_t byte) {
    out += DIGITS[byte >> 4];
    out += DIGITS[byte & 15];
}

void appendBytes(std::string& out, const std::vector<std::uint8_t>& bytes) {
    for (const std::uint8_t byte : bytes) appendByte(out, byte);
}

bool parseDigits(std::string_view text, std::uint8_t& byte) {
    // Two digits at most keep the value within FFh, so the cast below loses nothing. A bare "0x"
    // arrives here empty and is refused.
    if (text.empty() || text.size() > 2) return false;
    unsigned value = 0;
    for (const char c : text) {
        const int digit = digitValue(c);
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    byte = static_cast<std::uint8_t>(value);
    return true;
}

bool hasPrefix(std::string_view text) { return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'); }

bool parseByte(std::string_view text, std::uint8_t& byte) {
    return parseDigits(hasPrefix(text) ? text.substr(2) : text, byte);
}

}  // namespace hex
