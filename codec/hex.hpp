#pragma once
// Bytes and numbers in hexadecimal, as selfdoc writes them everywhere (upper
// case digits) and reads them from a command line or a key script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hex {

// At least `width` digits, more when the value needs them: "2A", "0FD3", "B800".
std::string digits(std::uint64_t value, int width = 1);
// The same with the h that messages put behind a hex number: "1Bh", "FD3h".
std::string suffixed(std::uint64_t value, int width = 1);
// Two digits a byte, appended to `out`.
void appendByte(std::string& out, std::uint8_t byte);
void appendBytes(std::string& out, const std::vector<std::uint8_t>& bytes);

// One or two digits of either case ("1B", "e0", "7").
bool parseDigits(std::string_view text, std::uint8_t& byte);
// The same, with or without a leading 0x or 0X.
bool parseByte(std::string_view text, std::uint8_t& byte);
// Whether the text starts with 0x or 0X.
bool hasPrefix(std::string_view text);

}  // namespace hex
