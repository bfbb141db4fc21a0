/*
 * Checks a file's last 16 bytes in order: the magic, the closing zero word, then whether the image
 * length fits in front.
 */
#include "app/trailer.hpp"

#include <cstring>

namespace app {

namespace {

std::uint32_t le32(const std::uint8_t* p) {
    // The top byte is widened first, since 128 or more shifted by 24 would not fit an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

TrailerRead readTrailer(const std::uint8_t* trailer, std::uint64_t fileSize) {
    TrailerRead read;
    read.present = fileSize >= TRAILER_SIZE && std::memcmp(trailer, TRAILER_MAGIC, 8) == 0;
    if (!read.present) return read;
    read.imageLength = le32(trailer + 8);
    if (le32(trailer + 12) != 0) {
        read.problem = "the selfdoc trailer is damaged: its last 4 bytes are not 0";
    } else if (read.imageLength > fileSize - TRAILER_SIZE) {
        // The subtraction cannot wrap, as the magic check required 16 bytes.
        read.problem = "the selfdoc trailer gives an image of " + std::to_string(read.imageLength) +
                       " bytes, more than the " + std::to_string(fileSize - TRAILER_SIZE) +
                       " bytes in front of it";
    } else {
        read.ok = true;
    }
    return read;
}

}  // namespace app
