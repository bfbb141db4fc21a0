#pragma once
// The native document image: 2Ah header bytes, then the line records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/document/image_layout.hpp"

namespace documentfile {

struct ImageHeader {
    std::uint8_t normalAttr = 0x1B;
    std::uint8_t statusAttr = 0x4F;
    std::uint8_t toggleAttr[layout::TOGGLE_COUNT] = {0x1E, 0x1F, 0x1C};
    std::uint8_t toggleCode[layout::TOGGLE_COUNT] = {0xE0, 0xE1, 0xE2};
    std::string cloneFileName = "README.TXT";  // at most COPY_NAME_LONGEST characters
};

using Record = std::vector<std::uint8_t>;

// The image of a document: header, then every record as a length byte and its
// content. The line count is the number of records.
std::vector<std::uint8_t> encodeImage(const ImageHeader& header, const std::vector<Record>& records);

}  // namespace documentfile
