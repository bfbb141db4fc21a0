#pragma once
// A letter followed by a combining accent (as macOS and some editors write
// "é": e, then U+0301) is the one accented letter the code page may hold.
#include <cstdint>

namespace builder {

// The precomposed letter for `base` and the combining mark `mark`, or 0 when
// there is none in Latin-1 (the only accented letters code page 437 holds).
char32_t composedLetter(std::uint8_t base, char32_t mark);

inline bool isCombiningMark(char32_t cp) { return cp >= 0x0300 && cp <= 0x036F; }

}  // namespace builder
