/*
 * Builds an image in one buffer: a zero-filled header whose fields are set at their layout
 * offsets, then the records appended in order. It checks nothing, so the header and records must
 * already fit the format.
 */
#include "documentfile/image_encoder.hpp"

#include <algorithm>

namespace documentfile {

std::vector<std::uint8_t> encodeImage(const ImageHeader& header, const std::vector<Record>& records) {
    std::vector<std::uint8_t> image(layout::NATIVE_RECORDS_OFFSET, 0);
    const auto count = static_cast<std::uint16_t>(records.size());
    // Low byte first: 300 records are stored as 2Ch 01h.
    image[layout::LINE_COUNT_OFFSET] = static_cast<std::uint8_t>(count & 0xFF);
    image[layout::LINE_COUNT_OFFSET + 1] = static_cast<std::uint8_t>(count >> 8);
    image[layout::NORMAL_ATTR_OFFSET] = header.normalAttr;
    image[layout::STATUS_ATTR_OFFSET] = header.statusAttr;
    for (int i = 0; i < layout::TOGGLE_COUNT; ++i) {
        image[layout::toggleAttrOffset(i)] = header.toggleAttr[i];
        image[layout::toggleCodeOffset(i)] = header.toggleCode[i];
    }
    // A longer name is cut; after a shorter one, the zeros already there end it.
    const std::size_t nameLength = std::min<std::size_t>(header.cloneFileName.size(), layout::COPY_NAME_LONGEST);
    std::copy_n(header.cloneFileName.begin(), nameLength, image.begin() + layout::COPY_NAME_OFFSET);
    for (const Record& record : records) {
        // One byte holds at most 255, so no record may be longer.
        image.push_back(static_cast<std::uint8_t>(record.size()));
        image.insert(image.end(), record.begin(), record.end());
    }
    return image;
}

}  // namespace documentfile
