#pragma once
// The checks an image passes before anything shows it: the viewer trusts the
// header and the records as stored, so a damaged file must be stopped here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/result.hpp"
#include "document/image_layout.hpp"

namespace app {

using layout::EXPANSION_LIMIT;
using layout::TAB_WIDTH;

// The expanded length of a record's content: each tab 8, every other byte 1.
std::size_t expandedLength(const std::uint8_t* content, std::size_t length);

// The header fits the image, lineCount is at least 1 and equals the records
// present, the records fill the image to its very end, every expansion is at
// most 128 bytes and the copy file name ends in 00h within its 11 bytes.
Status checkImage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset);

}  // namespace app
