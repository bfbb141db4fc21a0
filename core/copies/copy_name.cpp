#include "core/copies/copy_name.hpp"

#include "core/document/image_layout.hpp"

namespace {

constexpr int BASE_LONGEST = 8;

}  // namespace

namespace core {

CopyName copyName(const char* headerName, std::uint16_t number) {
    CopyName name{};
    char* out = name.text;
    // The whole name, or the name before its dot, at most 8 characters.
    const char* const last = headerName + (number == 0 ? layout::COPY_NAME_LONGEST : BASE_LONGEST);
    for (const char* c = headerName; c < last && *c != '\0' && (number == 0 || *c != '.'); ++c) *out++ = *c;
    if (number == 0) return name;
    *out++ = '.';
    if (number >= 100) *out++ = static_cast<char>('0' + number / 100);
    if (number >= 10) *out++ = static_cast<char>('0' + number / 10 % 10);
    *out = static_cast<char>('0' + number % 10);
    return name;
}

}  // namespace core
