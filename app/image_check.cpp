#include "app/image_check.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "document/image_layout.hpp"

namespace app {

namespace {

// The problem in one line, from a printf format: the document's own viewer
// carries this file, and formats cost it far less code than joined strings.
[[gnu::format(printf, 1, 2)]] Diagnostic failed(const char* format, ...) {
    char line[256];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return refused(line);
}

const char* plural(std::size_t n, const char* one, const char* many) { return n == 1 ? one : many; }

// As an assembler writes it: a leading 0 before a letter ("0FD3h").
struct ImageOffset {
    char text[48];
};
ImageOffset imageOffset(std::size_t offset) {
    ImageOffset written;
    char digits[24];
    std::snprintf(digits, sizeof digits, "%zX", offset);
    std::snprintf(written.text, sizeof written.text, "image offset %s%sh", digits[0] > '9' ? "0" : "", digits);
    return written;
}

Status checkHeader(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset) {
    if (recordsOffset < layout::NATIVE_RECORDS_OFFSET)
        return failed("the records start at %s, inside the header", imageOffset(recordsOffset).text);
    if (size < recordsOffset)
        return failed("the image is %zu %s long and ends before its records start at %s", size,
                      plural(size, "byte", "bytes"), imageOffset(recordsOffset).text);
    const std::uint8_t* name = image + layout::CLONE_NAME_OFFSET;
    if (std::memchr(name, 0, layout::CLONE_NAME_SIZE) == nullptr)
        return failed("the copy file name is not ended by 00h within its 11 bytes");
    return {};
}

const std::uint8_t* nextTabFrom(const std::uint8_t* from, const std::uint8_t* end) {
    const void* tab = from < end ? std::memchr(from, 0x09, static_cast<std::size_t>(end - from)) : nullptr;
    return tab != nullptr ? static_cast<const std::uint8_t*>(tab) : end;
}

// A record of at most this many bytes cannot pass the limit, tabs or not.
constexpr std::size_t ALWAYS_FITS = EXPANSION_LIMIT / TAB_WIDTH;

// The record table's entries as the check passes their records: every
// (1 << shift)-th record from the first.
struct TableFiller {
    RecordTable* table;
    std::size_t nextRecord = 1;  // the next record with an entry; 0: none

    void pass(std::size_t record, std::size_t offset) {
        if (record != nextRecord) return;
        table->offsets[table->known] = static_cast<std::uint32_t>(offset);
        ++table->known;
        nextRecord = table->known < RECORD_TABLE_ENTRIES ? record + (std::size_t{1} << table->shift) : 0;
    }
};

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
    return checkImage(image.data(), image.size(), recordsOffset);
}

Status checkImage(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                      const CheckOutputs& outputs) {
    Status header = checkHeader(image, size, recordsOffset);
    if (!header.ok()) return header;

    const std::size_t lineCount = image[layout::LINE_COUNT_OFFSET] | (image[layout::LINE_COUNT_OFFSET + 1] << 8);
    if (lineCount == 0) return failed("the line count is 0; a document has at least one line");

    RecordTable* table = outputs.table;
    TableFiller filler{table, table != nullptr ? 1u : 0u};
    if (table != nullptr) {
        table->firstRecord = image + recordsOffset;
        table->shift = recordTableShift(static_cast<std::uint16_t>(lineCount));
        table->known = 0;
    }
    std::size_t at = recordsOffset;
    std::size_t stretchStart = 0;
    // Tabs are few: one search through the whole image finds them all.
    const std::uint8_t* imageEnd = image + size;
    const std::uint8_t* nextTab = nextTabFrom(image + at, imageEnd);
    for (std::size_t record = 1; record <= lineCount; ++record) {
        if (at == size)
            return failed("the line count is %zu but the image ends after %zu %s", lineCount, record - 1,
                          plural(record - 1, "record", "records"));
        const std::size_t length = image[at];
        if (length > size - at - 1)
            return failed("record %zu holds %zu %s but the image ends after %zu", record, length,
                          plural(length, "byte", "bytes"), size - at - 1);
        const std::uint8_t* content = image + at + 1;
        std::size_t tabs = 0;
        for (; nextTab < content + length; nextTab = nextTabFrom(nextTab + 1, imageEnd))
            tabs += nextTab >= content;  // not a length byte of 09h
        if (length > ALWAYS_FITS) {
            const std::size_t expanded = length + tabs * (TAB_WIDTH - 1);
            if (expanded > EXPANSION_LIMIT)
                return failed("record %zu expands to %zu bytes; the limit is %zu", record, expanded,
                              std::size_t{EXPANSION_LIMIT});
        }
        filler.pass(record, at - recordsOffset);
        at += 1 + length;
        if (outputs.passed != nullptr && at - stretchStart >= CHECK_STRETCH) {
            outputs.passed(image + stretchStart, image + at, outputs.context);
            stretchStart = at;
        }
    }
    if (at != size)
        return failed("%zu %s the last of the %zu records the line count gives", size - at,
                      plural(size - at, "byte follows", "bytes follow"), lineCount);
    if (outputs.passed != nullptr) outputs.passed(image + stretchStart, image + at, outputs.context);
    return {};
}

}  // namespace app
