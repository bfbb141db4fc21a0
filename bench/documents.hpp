#pragma once
// Text of the shape of a typical manual: lines of 5 to 84 bytes, indented with
// tabs, a few words in the three toggle runs, a few form feeds, two lines a
// little wider than the screen per 742.
#include <string>

namespace bench {

// `lines` lines of UTF-8 text (the toggle bytes as their code page 437
// glyphs), the same for the same arguments.
std::string manualText(int lines, unsigned seed = 742);

}  // namespace bench
