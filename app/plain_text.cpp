#include "app/plain_text.hpp"

#include "app/image_check.hpp"

namespace app {

std::vector<std::uint8_t> plainTextCopy(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    std::vector<std::uint8_t> text;
    for (std::size_t at = recordsOffset; at < image.size(); at += 1 + image[at]) {
        const std::size_t length = image[at];
        for (std::size_t i = 0; i < length && at + 1 + i < image.size(); ++i) {
            const std::uint8_t byte = image[at + 1 + i];
            if (byte == 0x09)
                text.insert(text.end(), TAB_WIDTH, 0x20);
            else
                text.push_back(byte);
        }
        text.push_back(0x0D);
        text.push_back(0x0A);
    }
    return text;
}

}  // namespace app
