#pragma once
// glibc's iconv, used the way the builder needs it: one conversion of a whole
// text to UTF-8, and the transliteration of single characters, both under the
// C.UTF-8 locale for the length of the call alone (the program's own locale
// is never changed).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documentfile/result.hpp"

#include <iconv.h>
#include <locale.h>

namespace builder {

// The C.UTF-8 locale made current for this thread while the value lives.
class Utf8LocaleScope {
public:
    Utf8LocaleScope();
    ~Utf8LocaleScope();
    Utf8LocaleScope(const Utf8LocaleScope&) = delete;
    Utf8LocaleScope& operator=(const Utf8LocaleScope&) = delete;

private:
    locale_t utf8_;
    locale_t previous_;
};

// `bytes` from the encoding iconv calls `from` to UTF-8. With `replaceInvalid`
// each byte that is no character becomes U+FFFD; otherwise it ends the
// conversion, refused with its offset. An unknown encoding is refused too.
documentfile::Result<std::string> convertToUtf8(const char* from, std::string_view bytes, bool replaceInvalid);

// One conversion descriptor, opened once and used for many calls.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (opened()) iconv_close(handle_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool opened() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

}  // namespace builder
