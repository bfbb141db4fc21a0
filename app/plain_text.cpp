#include "app/plain_text.hpp"

#include "documentfile/image_check.hpp"
#include "core/document/image_layout.hpp"
#include "core/pc_codes.hpp"
#include "codec/cp437.hpp"

namespace app {

namespace {

// Calls `each` with the bytes of every record, in order.
template <typename Each>
void forEachRecord(const std::vector<std::uint8_t>& image, std::size_t recordsOffset, Each each) {
    for (std::size_t at = recordsOffset; at < image.size(); at += 1 + image[at]) {
        const std::size_t length = image[at];
        const std::size_t available = image.size() - at - 1;
        each(image.data() + at + 1, length < available ? length : available);
    }
}

bool isToggleCode(const std::vector<std::uint8_t>& image, std::uint8_t byte) {
    for (std::size_t i = 0; i < layout::TOGGLE_COUNT; ++i) {
        const std::size_t codeAt = layout::toggleCodeOffset(static_cast<int>(i));
        if (codeAt < image.size() && image[codeAt] == byte) return true;
    }
    return false;
}

}  // namespace

std::vector<std::uint8_t> plainTextCopy(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    std::vector<std::uint8_t> text;
    forEachRecord(image, recordsOffset, [&](const std::uint8_t* bytes, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            if (bytes[i] == core::TAB)
                text.insert(text.end(), TAB_WIDTH, 0x20);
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
    forEachRecord(image, recordsOffset, [&](const std::uint8_t* bytes, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint8_t byte = bytes[i];
            // In the viewer's order: a tab is a tab even when a toggle has its code.
            if (byte == core::TAB)
                text.append(TAB_WIDTH, ' ');
            else if (byte != layout::F2_MARK && byte != layout::F3_MARK && !isToggleCode(image, byte))
                cp437::appendUtf8(text, cp437::toUnicode(byte));
        }
        text += '\n';
    });
    return text;
}

}  // namespace app
