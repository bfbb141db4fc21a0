/*
 * Fills the 256-byte prefix and hands the program raw pointers into the current machine's prefix
 * and to its image, valid only while those bytes live.
 */
#include "platform/pc/program_prefix.hpp"

#include "platform/pc/machine.hpp"
#include "core/services.hpp"

namespace pc {

void ProgramPrefix::setCommandTail(std::string_view tail) {
    // At the full 126 bytes the CR lands at 0x80 + 1 + 126 = 0xFF, the prefix's last byte.
    if (tail.size() > TAIL_MAX) tail = tail.substr(0, TAIL_MAX);
    bytes.fill(0);
    bytes[0] = 0xCD;  // INT 20h at the start of every prefix
    bytes[1] = 0x20;
    bytes[TAIL_OFFSET] = static_cast<std::uint8_t>(tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        bytes[TAIL_OFFSET + 1 + i] = static_cast<std::uint8_t>(tail[i]);
    }
    bytes[TAIL_OFFSET + 1 + tail.size()] = 0x0D;
}

}  // namespace pc

namespace psp {

std::uint8_t* bytes() { return pc::current().psp.bytes.data(); }

}  // namespace psp

namespace image {

const std::uint8_t* header() { return pc::current().image.bytes; }

const std::uint8_t* firstRecord() {
    const pc::ProgramImage& image = pc::current().image;
    return image.bytes ? image.bytes + image.recordsOffset : nullptr;
}

}  // namespace image
