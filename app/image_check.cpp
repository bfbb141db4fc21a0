#include "app/image_check.hpp"

#include <cstring>
#include <utility>

#include "document/image_layout.hpp"
#include "platform/host/hex.hpp"

namespace app {

namespace {

ImageCheck failed(std::string problem) { return ImageCheck{false, std::move(problem)}; }

std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// As an assembler writes it: a leading 0 before a letter ("0FD3h").
std::string imageOffset(std::size_t offset) {
    std::string digits = hex::digits(offset);
    if (digits[0] > '9') digits.insert(digits.begin(), '0');
    return "image offset " + digits + "h";
}

ImageCheck checkHeader(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset) {
    if (recordsOffset < layout::NATIVE_RECORDS_OFFSET)
        return failed("the records start at " + imageOffset(recordsOffset) + ", inside the header");
    if (size < recordsOffset)
        return failed("the image is " + plural(size, "byte", "bytes") +
                      " long and ends before its records start at " + imageOffset(recordsOffset));
    const std::uint8_t* name = image + layout::CLONE_NAME_OFFSET;
    if (std::memchr(name, 0, layout::CLONE_NAME_SIZE) == nullptr)
        return failed("the copy file name is not ended by 00h within its 11 bytes");
    return ImageCheck{true, {}};
}

// A record of at most this many bytes cannot pass the limit, tabs or not.
constexpr std::size_t ALWAYS_FITS = EXPANSION_LIMIT / TAB_WIDTH;

// The record table's entry for record `record` (from 1), when it has one.
void noteForTable(RecordTable* table, std::size_t record, std::size_t offset) {
    if (table == nullptr) return;
    const std::size_t index = (record - 1) >> table->shift;
    if (((record - 1) & ((std::size_t{1} << table->shift) - 1)) != 0 || index >= RECORD_TABLE_ENTRIES) return;
    table->offsets[index] = static_cast<std::uint32_t>(offset);
    table->known = static_cast<std::uint16_t>(index + 1);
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
    return checkImage(image.data(), image.size(), recordsOffset);
}

ImageCheck checkImage(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                      const CheckOutputs& outputs) {
    ImageCheck header = checkHeader(image, size, recordsOffset);
    if (!header.passed) return header;

    const std::size_t lineCount = image[layout::LINE_COUNT_OFFSET] | (image[layout::LINE_COUNT_OFFSET + 1] << 8);
    if (lineCount == 0) return failed("the line count is 0; a document has at least one line");

    RecordTable* table = outputs.table;
    if (table != nullptr) {
        table->firstRecord = image + recordsOffset;
        table->shift = recordTableShift(static_cast<std::uint16_t>(lineCount));
    }
    std::size_t at = recordsOffset;
    std::size_t stretchStart = 0;
    for (std::size_t record = 1; record <= lineCount; ++record) {
        if (at == size)
            return failed("the line count is " + std::to_string(lineCount) +
                          " but the image ends after " +
                          plural(record - 1, "record", "records"));
        const std::size_t length = image[at];
        if (length > size - at - 1)
            return failed("record " + std::to_string(record) + " holds " +
                          plural(length, "byte", "bytes") + " but the image ends after " +
                          std::to_string(size - at - 1));
        if (length > ALWAYS_FITS) {
            const std::size_t expanded = expandedLength(image + at + 1, length);
            if (expanded > EXPANSION_LIMIT)
                return failed("record " + std::to_string(record) + " expands to " +
                              std::to_string(expanded) + " bytes; the limit is " +
                              std::to_string(EXPANSION_LIMIT));
        }
        noteForTable(table, record, at - recordsOffset);
        at += 1 + length;
        if (outputs.passed != nullptr && at - stretchStart >= CHECK_STRETCH) {
            outputs.passed(image + stretchStart, image + at, outputs.context);
            stretchStart = at;
        }
    }
    if (at != size)
        return failed(plural(size - at, "byte follows", "bytes follow") +
                      " the last of the " + std::to_string(lineCount) +
                      " records the line count gives");
    if (outputs.passed != nullptr) outputs.passed(image + stretchStart, image + at, outputs.context);
    return ImageCheck{true, {}};
}

}  // namespace app
