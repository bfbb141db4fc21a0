/*
 * Turns the records of an image into text, one line a record. Both forms walk the records through
 * forEachRecord, which hands over the bytes without their length byte; plainTextCopy then expands
 * tabs itself, while readableText leaves the conversion to the codec.
 */
#include "app/plain_text.hpp"

#include "documentfile/image_check.hpp"
#include "core/document/image_layout.hpp"
#include "core/pc_codes.hpp"
#include "codec/readable_text.hpp"

namespace app {

namespace {

// Calls `each` with the bytes of every record, in order.
template <typename Each>
void forEachRecord(const std::vector<std::uint8_t>& image, std::size_t recordsOffset, Each each) {
    // A record is a length byte and that many bytes: length 3 at offset 100 puts the next record
    // at 104.
    for (std::size_t at = recordsOffset; at < image.size(); at += 1 + image[at]) {
        const std::size_t length = image[at];
        const std::size_t available = image.size() - at - 1;
        // A last record that claims more than is left is cut at the image's end: at offset 7 of 10
        // bytes, a length of 5 yields 2.
        each(image.data() + at + 1, length < available ? length : available);
    }
}

// The codec reads the toggle codes where the layout puts them.
static_assert(layout::toggleCodeOffset(0) == cp437::TOGGLE_CODES_OFFSET &&
              layout::toggleCodeOffset(1) == cp437::TOGGLE_CODES_OFFSET + 2 &&
              layout::toggleCodeOffset(2) == cp437::TOGGLE_CODES_OFFSET + 4);

}  // namespace

std::vector<std::uint8_t> plainTextCopy(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    std::vector<std::uint8_t> text;
    forEachRecord(image, recordsOffset, [&](const std::uint8_t* bytes, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            if (bytes[i] == core::TAB)
                text.insert(text.end(), documentfile::TAB_WIDTH, 0x20);
            else
                text.push_back(bytes[i]);
        }
        text.push_back(0x0D);
        text.push_back(0x0A);
    });
    return text;
}

std::string readableText(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    std::string text;
    // The codes are read from the front of the image, so an image too short to hold them gets the
    // default set.
    const cp437::ToggleCodes toggles =
        image.size() >= layout::NATIVE_RECORDS_OFFSET ? cp437::toggleCodesOf(image.data()) : cp437::ToggleCodes{};
    forEachRecord(image, recordsOffset, [&](const std::uint8_t* bytes, std::size_t length) {
        cp437::appendReadable(text, bytes, length, toggles);
        text += '\n';
    });
    return text;
}

}  // namespace app
