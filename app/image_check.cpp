#include "app/image_check.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "document/image_layout.hpp"

namespace app {

namespace {

ImageCheck failed(std::string problem) { return ImageCheck{false, std::move(problem)}; }

std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string imageOffset(std::size_t offset) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[offset & 15]);
        offset >>= 4;
    } while (offset != 0);
    if (hex[0] > '9') hex.insert(hex.begin(), '0');
    return "image offset " + hex + "h";
}

ImageCheck checkHeader(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    if (recordsOffset < layout::NATIVE_RECORDS_OFFSET)
        return failed("the records start at " + imageOffset(recordsOffset) + ", inside the header");
    if (image.size() < recordsOffset)
        return failed("the image is " + plural(image.size(), "byte", "bytes") +
                      " long and ends before its records start at " + imageOffset(recordsOffset));
    const auto nameBegin = image.begin() + layout::CLONE_NAME_OFFSET;
    if (std::find(nameBegin, nameBegin + layout::CLONE_NAME_SIZE, 0) == nameBegin + layout::CLONE_NAME_SIZE)
        return failed("the copy file name is not ended by 00h within its 11 bytes");
    return ImageCheck{true, {}};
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

ImageCheck checkImage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    ImageCheck header = checkHeader(image, recordsOffset);
    if (!header.passed) return header;

    const std::size_t lineCount = image[layout::LINE_COUNT_OFFSET] | (image[layout::LINE_COUNT_OFFSET + 1] << 8);
    if (lineCount == 0) return failed("the line count is 0; a document has at least one line");

    std::size_t at = recordsOffset;
    for (std::size_t record = 1; record <= lineCount; ++record) {
        if (at == image.size())
            return failed("the line count is " + std::to_string(lineCount) +
                          " but the image ends after " +
                          plural(record - 1, "record", "records"));
        const std::size_t length = image[at];
        if (length > image.size() - at - 1)
            return failed("record " + std::to_string(record) + " holds " +
                          plural(length, "byte", "bytes") + " but the image ends after " +
                          std::to_string(image.size() - at - 1));
        const std::size_t expanded = expandedLength(image.data() + at + 1, length);
        if (expanded > EXPANSION_LIMIT)
            return failed("record " + std::to_string(record) + " expands to " +
                          std::to_string(expanded) + " bytes; the limit is " +
                          std::to_string(EXPANSION_LIMIT));
        at += 1 + length;
    }
    if (at != image.size())
        return failed(plural(image.size() - at, "byte follows", "bytes follow") +
                      " the last of the " + std::to_string(lineCount) +
                      " records the line count gives");
    return ImageCheck{true, {}};
}

}  // namespace app
