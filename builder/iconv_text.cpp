/*
 * Converts a whole text to UTF-8 through iconv, piece by piece through a fixed buffer, with a
 * C.UTF-8 locale current for the thread meanwhile. The locale scope and the descriptor are both
 * released on every return, the descriptor first.
 */
#include "builder/iconv_text.hpp"

#include <cerrno>

namespace builder {

Utf8LocaleScope::Utf8LocaleScope()
    : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))),
      previous_(utf8_ ? uselocale(utf8_) : static_cast<locale_t>(nullptr)) {}

Utf8LocaleScope::~Utf8LocaleScope() {
    // If newlocale failed, nothing was switched and there is nothing to undo. Otherwise the old
    // locale returns first, as one still in use must not be freed.
    if (!utf8_) return;
    uselocale(previous_);
    freelocale(utf8_);
}

documentfile::Result<std::string> convertToUtf8(const char* from, std::string_view bytes, bool replaceInvalid) {
    std::string utf8;
    const Utf8LocaleScope locale;
    const IconvHandle handle("UTF-8", from);
    if (!handle.opened()) return documentfile::refused(std::string("unknown encoding ") + from + " (iconv --list names those known)");
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(handle.get(), &in, &inLeft, &out, &outLeft);
        // Appended before the error is looked at: iconv may have converted much before it stopped.
        utf8.append(buffer, static_cast<std::size_t>(out - buffer));
        // E2BIG only means the buffer is full; in and inLeft have moved on, so the next round
        // continues there with an empty buffer.
        if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ, or EINVAL: a sequence cut off by the end of the text.
        if (!replaceInvalid)
            return documentfile::refused("not " + std::string(from) + " at byte " +
                                std::to_string(static_cast<std::size_t>(in - bytes.data()) + 1));
        utf8 += "\xEF\xBF\xBD";
        // Skipping a single byte guarantees progress and lets iconv pick up again at the next
        // valid character.
        ++in;
        --inLeft;
    }
    // The end of a stateful encoding's shift state.
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(handle.get(), nullptr, nullptr, &out, &outLeft);
    utf8.append(buffer, static_cast<std::size_t>(out - buffer));
    return utf8;
}

}  // namespace builder
