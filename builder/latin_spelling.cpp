#include "builder/latin_spelling.hpp"

#include <memory>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace builder {

namespace {

constexpr char RULES[] = "Russian-Latin/BGN; Any-Latin; Latin-ASCII";

// ICU's transliterators are not to be shared between threads.
const icu::Transliterator* rules() {
    static thread_local const std::unique_ptr<icu::Transliterator> made = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(RULES, UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return made.get();
}

}  // namespace

std::string spelledInLatin(std::string_view utf8) {
    const icu::Transliterator* latin = rules();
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
