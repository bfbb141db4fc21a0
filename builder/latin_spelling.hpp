#pragma once
// Letters of other scripts spelled in Latin letters by ICU: Cyrillic after
// BGN's romanization of Russian (щука to shchuka), every other script by
// ICU's own rules (Greek, Hebrew, Arabic, Han as pinyin, kana, hangul), then
// without accents. A word goes through whole, as ICU's rules read letters in
// their context: Russian е is "ye" after a vowel, Japanese っ doubles the
// consonant after it, Han characters are syllables apart.
#include <memory>
#include <string>
#include <string_view>

namespace builder {

class LatinSpelling {
public:
    LatinSpelling();
    ~LatinSpelling();
    LatinSpelling(const LatinSpelling&) = delete;
    LatinSpelling& operator=(const LatinSpelling&) = delete;

    // The UTF-8 text `utf8` spelled in Latin letters, as UTF-8; what ICU
    // cannot spell stays as it is. The text itself when ICU is missing its data.
    std::string spelled(std::string_view utf8);

private:
    struct Rules;
    std::unique_ptr<Rules> rules_;  // ICU's, made at the first use
    bool tried_ = false;
};

}  // namespace builder
