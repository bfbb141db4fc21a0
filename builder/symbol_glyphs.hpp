#pragma once
// Symbols and emoji that documents use as marks (✓ for done, • for an item,
// ★ for a rating, ➜ for a step) drawn with the code page 437 glyph nearest to
// them, or a short word where no glyph comes close. Neither iconv nor ICU
// knows them: both give "?".
#include <string_view>

namespace builder {

// The code page 437 bytes for `cp`, found: false when it is not one of them.
// A found character may stand for nothing (a variation selector, a joiner).
bool symbolGlyph(char32_t cp, std::string_view& bytes);

}  // namespace builder
