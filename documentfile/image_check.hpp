#pragma once
// The checks an image passes before anything shows it: the viewer trusts the
// header and the records as stored, so a damaged file must be stopped here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documentfile/result.hpp"
#include "core/document/image_layout.hpp"
#include "core/document/record_table.hpp"

namespace documentfile {

using layout::EXPANSION_LIMIT;
using layout::TAB_WIDTH;

// The expanded length of a record's content: each tab 8, every other byte 1.
std::size_t expandedLength(const std::uint8_t* content, std::size_t length);

// The header fits the image, lineCount is at least 1 and equals the records
// present, the records fill the image to its very end, every expansion is at
// most 128 bytes and the copy file name ends in 00h within its 11 bytes.
Status checkImage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset);

// Where a check reads an image that it does not hold: `read` puts the `count`
// bytes at image offset `offset` into `into` and says whether it could.
struct ImageSource {
    bool (*read)(std::uint8_t* into, std::size_t count, std::size_t offset, void* context);
    void* context;
};

// The same checks on `size` bytes at `image`, in one pass over the records;
// `table`, when given, is filled with where the records it keeps start (then
// offerRecordTable).
Status checkImage(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                  core::RecordTable* table = nullptr);

// The same checks on the `size` bytes that `source` reads, a piece at a time
// into the check's own buffer (READ_PIECE bytes): a mapped image is checked
// without its pages being mapped, so the viewer maps only those it shows.
// The table's offsets are from the first record; its firstRecord, where
// those records are to be read, is the caller's to set.
Status checkImage(const ImageSource& source, std::size_t size, std::size_t recordsOffset,
                  core::RecordTable* table = nullptr);
constexpr std::size_t READ_PIECE = 64 * 1024;

}  // namespace documentfile
