#pragma once
// Characters to code page 437 bytes. A character the code page holds is its
// own byte; one it lacks, or whose byte the viewer would not draw as that
// glyph, takes glibc's transliteration (© to (C), ř to r, “ to "), and "?"
// where there is none.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "builder/iconv_text.hpp"

namespace builder {

class Transliterator {
public:
    Transliterator();

    // The bytes that stand for `cp` (none for a character iconv leaves out,
    // such as a zero-width space). `replaced` is false when they are the
    // character itself.
    const std::string& bytesFor(char32_t cp, bool& replaced);

private:
    std::string transliterate(char32_t cp);

    IconvHandle iconv_;
    std::unordered_map<char32_t, std::string> known_;  // characters met before, and their bytes
};

}  // namespace builder
