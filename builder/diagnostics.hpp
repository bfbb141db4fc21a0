#pragma once
// How the builder names what it reports: places in the source as
// FILE:LINE:COLUMN, bytes in hex, characters with their code point.
#include <cstddef>
#include <cstdint>
#include <string>

namespace builder {

// A place in the source text: line and column from 1, the column counted in
// characters.
struct SourcePlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

// "FILE:LINE:COLUMN: message"
std::string located(const std::string& fileName, const SourcePlace& at, const std::string& message);

std::string hexByte(std::uint8_t byte);  // "E0h"

// "'©' (U+00A9)"
std::string characterName(char32_t cp);

}  // namespace builder
