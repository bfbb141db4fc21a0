#pragma once
// Letters of other scripts spelled in Latin letters by ICU: Cyrillic after
// BGN's romanization of Russian (щука to shchuka) or, for text that holds
// letters only Ukrainian has, of Ukrainian (ви to vy), every other script by
// ICU's own rules (Greek, Hebrew, Arabic, Han as pinyin, kana, hangul), then
// without accents. A word goes through whole, as ICU's rules read letters in
// their context: Russian е is "ye" after a vowel, Japanese っ doubles the
// consonant after it, Han characters are syllables apart.
#include <string>
#include <string_view>

namespace builder {

// The UTF-8 text `utf8` spelled in Latin letters, as UTF-8; what ICU cannot
// spell stays as it is, and so does all of it when ICU lacks its data. ICU's
// rules are made once a thread, at the first call: making them takes longer
// than most builds.
enum class Cyrillic : unsigned char { russian, ukrainian };

std::string spelledInLatin(std::string_view utf8, Cyrillic cyrillic = Cyrillic::russian);

// Whether `utf8` holds і, ї, є or ґ, which Russian lacks.
bool holdsUkrainianLetter(std::string_view utf8);

}  // namespace builder
