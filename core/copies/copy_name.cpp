#include "core/copies/copy_name.hpp"

#include "core/document/image_layout.hpp"

namespace core {

namespace {

constexpr std::uint16_t BASE_LONGEST = 8;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

CopyName copyName(const char* headerName, std::uint16_t number) {
    CopyName name{};
    std::uint16_t length = 0;
    if (number == 0) {
        for (; length < layout::COPY_NAME_SIZE - 1 && headerName[length] != '\0'; ++length)
            name.text[length] = upper(headerName[length]);
        return name;
    }
    for (; length < BASE_LONGEST && headerName[length] != '\0' && headerName[length] != '.'; ++length)
        name.text[length] = upper(headerName[length]);
    name.text[length++] = '.';
    char digits[3];
    std::uint16_t count = 0;
    for (; number > 0 && count < sizeof digits; number = static_cast<std::uint16_t>(number / 10))
        digits[count++] = static_cast<char>('0' + number % 10);
    while (count > 0) name.text[length++] = digits[--count];
    return name;
}

}  // namespace core
