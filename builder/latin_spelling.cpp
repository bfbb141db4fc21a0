#include "builder/latin_spelling.hpp"

#include <memory>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace builder {

namespace {

// ICU's transliterators are not to be shared between threads.
std::unique_ptr<icu::Transliterator> made(const char* rules) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(rules, UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(t) : nullptr;
}

const icu::Transliterator* rules(Cyrillic cyrillic) {
    static thread_local const std::unique_ptr<icu::Transliterator> russian =
        made("Russian-Latin/BGN; Any-Latin; Latin-ASCII");
    if (cyrillic == Cyrillic::russian) return russian.get();
    static thread_local const std::unique_ptr<icu::Transliterator> ukrainian =
        made("Ukrainian-Latin/BGN; Any-Latin; Latin-ASCII");
    return ukrainian != nullptr ? ukrainian.get() : russian.get();
}

}  // namespace

bool holdsUkrainianLetter(std::string_view utf8) {
    // і ї є ґ and their capitals, as UTF-8.
    for (const std::string_view letter : {"\u0456", "\u0457", "\u0454", "\u0491", "\u0406", "\u0407", "\u0404", "\u0490"})
        if (utf8.find(letter) != std::string_view::npos) return true;
    return false;
}

std::string spelledInLatin(std::string_view utf8, Cyrillic cyrillic) {
    const icu::Transliterator* latin = rules(cyrillic);
    if (latin == nullptr) return std::string(utf8);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Composed first: the rules know й, not и and its breve.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* composed = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString normal = composed->normalize(text, status);
        if (U_SUCCESS(status)) text = normal;
    }
    latin->transliterate(text);
    // The rules write "t·s" for т and с, to tell them from ц ("ts"); a
    // reader takes the word as it sounds.
    text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x00B7)), icu::UnicodeString());
    // The half rings and the apostrophe ICU writes for ayin, hamza and the
    // like: the code page's apostrophe.
    for (const UChar32 mark : {0x02BB, 0x02BC, 0x02BE, 0x02BF})
        text.findAndReplace(icu::UnicodeString(mark), icu::UnicodeString(static_cast<UChar32>('\'')));
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace builder
