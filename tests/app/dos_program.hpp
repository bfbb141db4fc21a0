#pragma once
// DOS program files of the two layouts selfdoc reads, made from a native image.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dosfile {

// A DOS program file: the 64-byte MZ header, then the image whose header
// fields are those of `native` and whose records start at `recordsOffset`.
inline std::vector<std::uint8_t> dosProgram(const std::vector<std::uint8_t>& native, std::size_t recordsOffset, bool ownMark) {
    std::vector<std::uint8_t> file(0x40, 0);
    file[0] = 'M';
    file[1] = 'Z';
    file[0x08] = 4;  // header paragraphs
    std::vector<std::uint8_t> image(native.begin(), native.begin() + 0x2A);
    image[0] = 0xE9;
    image.resize(recordsOffset, 0x90);  // the viewer's texts and code
    if (ownMark) {
        image[0x0D] = 'S';
        image[0x0E] = 'D';
        image[0x0F] = static_cast<std::uint8_t>(recordsOffset);
        image[0x10] = static_cast<std::uint8_t>(recordsOffset >> 8);
    }
    image.insert(image.end(), native.begin() + 0x2A, native.end());
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

}  // namespace dosfile
