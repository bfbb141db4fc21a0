#pragma once
// The checks an image passes before anything shows it: the viewer trusts the
// header and the records as stored, so a damaged file must be stopped here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/result.hpp"
#include "document/image_layout.hpp"
#include "document/record_table.hpp"

namespace app {

using layout::EXPANSION_LIMIT;
using layout::TAB_WIDTH;

// The expanded length of a record's content: each tab 8, every other byte 1.
std::size_t expandedLength(const std::uint8_t* content, std::size_t length);

// The header fits the image, lineCount is at least 1 and equals the records
// present, the records fill the image to its very end, every expansion is at
// most 128 bytes and the copy file name ends in 00h within its 11 bytes.
Status checkImage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset);

// What a check can leave behind besides its verdict, for a program that
// shows the image next.
struct CheckOutputs {
    // Filled with where the records it keeps start (then offerRecordTable).
    RecordTable* table = nullptr;
    // Told of each stretch of about CHECK_STRETCH bytes the check has left
    // behind, and of the last one when the image passes: a mapped image may
    // let go of its pages there.
    void (*passed)(const std::uint8_t* begin, const std::uint8_t* end, void* context) = nullptr;
    void* context = nullptr;
};
constexpr std::size_t CHECK_STRETCH = 256 * 1024;

// The same checks on `size` bytes at `image`, in one pass over the records.
Status checkImage(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                  const CheckOutputs& outputs = {});

}  // namespace app
