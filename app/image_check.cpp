#include "app/image_check.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "document/image_layout.hpp"
#include "platform/host/hex.hpp"

namespace app {

namespace {

std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// As an assembler writes it: a leading 0 before a letter ("0FD3h").
std::string imageOffset(std::size_t offset) {
    std::string digits = hex::digits(offset);
    if (digits[0] > '9') digits.insert(digits.begin(), '0');
    return "image offset " + digits + "h";
}

Status checkHeader(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    if (recordsOffset < layout::NATIVE_RECORDS_OFFSET)
        return refused("the records start at " + imageOffset(recordsOffset) + ", inside the header");
    if (image.size() < recordsOffset)
        return refused("the image is " + plural(image.size(), "byte", "bytes") +
                      " long and ends before its records start at " + imageOffset(recordsOffset));
    const auto nameBegin = image.begin() + layout::CLONE_NAME_OFFSET;
    if (std::find(nameBegin, nameBegin + layout::CLONE_NAME_SIZE, 0) == nameBegin + layout::CLONE_NAME_SIZE)
        return refused("the copy file name is not ended by 00h within its 11 bytes");
    return {};
}

}  // namespace

std::size_t expandedLength(const std::uint8_t* content, std::size_t length) {
    // Tabs are few: memchr skips the text between them many bytes at a time.
    if (length == 0) return 0;  // an empty line may have no bytes to point at
    std::size_t tabs = 0;
    const std::uint8_t* end = content + length;
    for (const void* tab = std::memchr(content, 0x09, length); tab != nullptr;
         tab = std::memchr(static_cast<const std::uint8_t*>(tab) + 1, 0x09,
                           static_cast<std::size_t>(end - static_cast<const std::uint8_t*>(tab) - 1)))
        ++tabs;
    return length + tabs * (TAB_WIDTH - 1);
}

Status checkImage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    Status header = checkHeader(image, recordsOffset);
    if (!header.ok()) return header;

    const std::size_t lineCount = image[layout::LINE_COUNT_OFFSET] | (image[layout::LINE_COUNT_OFFSET + 1] << 8);
    if (lineCount == 0) return refused("the line count is 0; a document has at least one line");

    std::size_t at = recordsOffset;
    for (std::size_t record = 1; record <= lineCount; ++record) {
        if (at == image.size())
            return refused("the line count is " + std::to_string(lineCount) +
                          " but the image ends after " +
                          plural(record - 1, "record", "records"));
        const std::size_t length = image[at];
        if (length > image.size() - at - 1)
            return refused("record " + std::to_string(record) + " holds " +
                          plural(length, "byte", "bytes") + " but the image ends after " +
                          std::to_string(image.size() - at - 1));
        const std::size_t expanded = expandedLength(image.data() + at + 1, length);
        if (expanded > EXPANSION_LIMIT)
            return refused("record " + std::to_string(record) + " expands to " +
                          std::to_string(expanded) + " bytes; the limit is " +
                          std::to_string(EXPANSION_LIMIT));
        at += 1 + length;
    }
    if (at != image.size())
        return refused(plural(image.size() - at, "byte follows", "bytes follow") +
                      " the last of the " + std::to_string(lineCount) +
                      " records the line count gives");
    return {};
}

}  // namespace app
