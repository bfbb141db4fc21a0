// The page's check of its image, before the viewer reads a byte of it: the
// rules every machine holds an image to (documentfile/image_check.hpp), as a
// page that someone edited may break them. The answer is a number the page
// turns into its one line.
#include <cstddef>
#include <cstdint>

#include "core/document/image_layout.hpp"

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

extern "C" unsigned char __heap_base;
std::uint32_t pageRecordsOffset();

namespace {

// What is wrong, as page.js names it.
enum ImageProblem : std::uint32_t {
    SOUND = 0,
    RECORDS_OUTSIDE = 1,   // the records start inside the header or past the end
    NAME_UNENDED = 2,      // the copy file name has no 00h in its 11 bytes
    NO_LINES = 3,          // lineCount is 0
    RECORDS_MISCOUNTED = 4,  // fewer or more records than lineCount, or a record past the end
    RECORD_TOO_WIDE = 5,   // a record expands to more than 128 bytes
};

std::size_t expandedLength(const std::uint8_t* content, std::size_t length) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < length; ++i) width += content[i] == 0x09 ? layout::TAB_WIDTH : 1;
    return width;
}

ImageProblem problemOf(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset) {
    if (recordsOffset < layout::NATIVE_RECORDS_OFFSET || recordsOffset > size) return RECORDS_OUTSIDE;
    bool ended = false;
    for (std::size_t i = 0; i < layout::COPY_NAME_SIZE; ++i) ended = ended || image[layout::COPY_NAME_OFFSET + i] == 0;
    if (!ended) return NAME_UNENDED;
    const std::uint16_t lineCount = layout::lineCountOf(image);
    if (lineCount == 0) return NO_LINES;
    std::size_t at = recordsOffset;
    for (std::uint32_t line = 0; line < lineCount; ++line) {
        if (at >= size || size - at - 1 < image[at]) return RECORDS_MISCOUNTED;
        if (expandedLength(image + at + 1, image[at]) > layout::EXPANSION_LIMIT) return RECORD_TOO_WIDE;
        at += 1 + std::size_t{image[at]};
    }
    return at == size ? SOUND : RECORDS_MISCOUNTED;
}

}  // namespace

// The image the page laid down at imageAddress, `size` bytes, with the
// records where setRecordsOffset said.
PAGE_EXPORT(checkImage) std::uint32_t checkImage(std::uint32_t size) {
    if (size < layout::NATIVE_RECORDS_OFFSET) return RECORDS_OUTSIDE;
    return problemOf(&__heap_base, size, pageRecordsOffset());
}
