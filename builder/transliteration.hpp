#pragma once
// Characters to code page 437 bytes. A character the code page holds is its
// own byte. One it lacks, or whose byte the viewer would not draw as that
// glyph, is in turn: a symbol's nearest glyph (✓ to √, • to ∙), glibc's
// transliteration (© to (C), ř to r, “ to ", — to --, „ to ,,, ™ to (TM),
// where ICU's rules give less: - for the dash, " for „), an emoji's name
// (:rocket:, or Unicode's for one not named here: :flower_playing_cards:),
// the Latin spelling of a letter of another script through ICU (Б to B, 中
// to zhong), and "?" where there is none.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "builder/iconv_text.hpp"
#include "builder/latin_spelling.hpp"

namespace builder {

enum class Spelling : std::uint8_t {
    itself,    // the code page's own glyph
    replaced,  // a glyph, a transliteration or a name in its place
    script,    // a letter of another script, spelled best with the letters around it
    unknown,   // "?"
};

struct Spelled {
    std::string bytes;  // code page 437; empty for a character left out (a zero-width space)
    Spelling how = Spelling::itself;
};

class Transliterator {
public:
    Transliterator();

    // One character alone.
    const Spelled& spellingOf(char32_t cp);

    // A word of letters of other scripts (UTF-8), spelled as a whole.
    std::string spelledWord(std::string_view utf8, Cyrillic cyrillic);

    // A mark that belongs to the letter before it (an accent, a vowel sign).
    static bool isMark(char32_t cp);

    // The columns a character takes on a terminal: none for a mark, two for
    // a wide one (Han, kana, hangul, full-width forms), else one.
    static std::size_t columnsOf(char32_t cp);

private:
    Spelled spell(char32_t cp);
    std::string iconvBytes(char32_t cp);
    std::string cp437Bytes(std::string_view utf8);

    IconvHandle iconv_;
    std::unordered_map<char32_t, Spelled> known_;  // characters met before, and their bytes
};

}  // namespace builder
