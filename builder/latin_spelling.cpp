#include "builder/latin_spelling.hpp"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace builder {

namespace {

constexpr char RULES[] = "Russian-Latin/BGN; Any-Latin; Latin-ASCII";

}  // namespace

struct LatinSpelling::Rules {
    std::unique_ptr<icu::Transliterator> transliterator;
};

LatinSpelling::LatinSpelling() = default;
LatinSpelling::~LatinSpelling() = default;

std::string LatinSpelling::spelled(std::string_view utf8) {
    if (!tried_) {
        tried_ = true;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(RULES, UTRANS_FORWARD, status));
        if (U_SUCCESS(status) && made) rules_ = std::make_unique<Rules>(Rules{std::move(made)});
    }
    if (!rules_) return std::string(utf8);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Composed first: the rules know й, not и and its breve.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* composed = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString normal = composed->normalize(text, status);
        if (U_SUCCESS(status)) text = normal;
    }
    rules_->transliterator->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace builder
