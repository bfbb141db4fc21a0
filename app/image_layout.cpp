/*
 * Turns a header and its records into image bytes, with the header's offsets as literal numbers:
 * fields go over a zero-filled block, then records follow without separators.
 */
#include "app/image_layout.hpp"

#include <algorithm>

namespace layout {

std::vector<std::uint8_t> encodeImage(const ImageHeader& header, const std::vector<Record>& records) {
    std::vector<std::uint8_t> image(NATIVE_RECORDS_OFFSET, 0);
    const auto count = static_cast<std::uint16_t>(records.size());
    image[0x03] = static_cast<std::uint8_t>(count & 0xFF);
    image[0x04] = static_cast<std::uint8_t>(count >> 8);
    image[0x05] = header.normalAttr;
    image[0x06] = header.statusAttr;
    // Attribute and code alternate: i = 2 puts them at 0Bh and 0Ch.
    for (int i = 0; i < 3; ++i) {
        image[0x07 + 2 * i] = header.toggleAttr[i];
        image[0x08 + 2 * i] = header.toggleCode[i];
    }
    // Ten characters from 1Fh end at 28h, so the name never writes to 29h.
    const std::size_t nameLength = std::min<std::size_t>(header.cloneFileName.size(), 10);
    std::copy_n(header.cloneFileName.begin(), nameLength, image.begin() + 0x1F);
    for (const Record& record : records) {
        image.push_back(static_cast<std::uint8_t>(record.size()));
        image.insert(image.end(), record.begin(), record.end());
    }
    return image;
}

}  // namespace layout
