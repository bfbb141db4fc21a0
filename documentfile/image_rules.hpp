#pragma once
// The rules an image is held to before any viewer shows it, on every machine:
// the viewer trusts the header and the records as stored, so a damaged file
// must be stopped first. Freestanding (no heap, no library, no exceptions),
// so that the page and the Windows viewer run the very check the tool and
// the Linux viewer run; the fault's text is looked up apart from the check.
#include <cstddef>
#include <cstdint>

#include "core/document/image_layout.hpp"
#include "core/document/record_table.hpp"

namespace documentfile {

using layout::EXPANSION_LIMIT;
using layout::TAB_WIDTH;

// The expanded length of a record's content: each tab 8, every other byte 1.
std::size_t expandedLength(const std::uint8_t* content, std::size_t length);

// The first rule an image breaks, in the order they are checked.
enum class ImageFault : std::uint8_t {
    none,
    recordsInHeader,     // figures: records offset
    endsBeforeRecords,   // image size, records offset
    copyNameUnended,     // (none)
    noLines,             // (none)
    tooFewRecords,       // line count, records present
    recordCutShort,      // record, its length, the bytes left for it
    recordTooWide,       // record, its expanded length
    bytesAfterRecords,   // bytes after the last record, line count
    unreadable,          // image offset the source could not read
};

// The fault found and the figures its text names.
struct ImageVerdict {
    ImageFault fault = ImageFault::none;
    std::size_t figures[3] = {};

    bool sound() const { return fault == ImageFault::none; }
};

// The header fits the image, lineCount is at least 1 and equals the records
// present, the records fill the image to its very end, every expansion is at
// most 128 bytes and the copy file name ends in 00h within its 11 bytes.
// `table`, when given, is filled with where the records it keeps start (then
// offerRecordTable).
ImageVerdict checkImageRules(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                             core::RecordTable* table = nullptr);

// Where a check reads an image that it does not hold: `read` puts the `count`
// bytes at image offset `offset` into `into` and says whether it could.
struct ImageSource {
    bool (*read)(std::uint8_t* into, std::size_t count, std::size_t offset, void* context);
    void* context;
};

// The same rules on the `size` bytes that `source` reads, a piece at a time
// into the check's own buffer (READ_PIECE bytes, on the stack): a mapped
// image is checked without its pages being mapped, so the viewer maps only
// those it shows. The table's offsets are from the first record; its
// firstRecord, where those records are to be read, is the caller's to set.
ImageVerdict checkImageRules(const ImageSource& source, std::size_t size, std::size_t recordsOffset,
                             core::RecordTable* table = nullptr);
constexpr std::size_t READ_PIECE = 64 * 1024;

// Room for any fault's line, with its ending 00h.
constexpr std::size_t FAULT_LINE_ROOM = 128;

// The fault's one line, in lower case without a full stop ("record 7
// expands to 136 bytes; the limit is 128"), into `line`; its length. Empty
// for a sound image.
std::size_t describeFault(const ImageVerdict& verdict, char (&line)[FAULT_LINE_ROOM]);

}  // namespace documentfile
