/*
 * Writes and checks the 16 bytes that close a file. readImagePlace accepts a zero or a fitting
 * nonzero offset, while readTrailer builds on it but takes only zero. Both test the magic first,
 * which tells a foreign file from a damaged one.
 */
#include "documentfile/trailer.hpp"

#include <cstring>

namespace documentfile {

namespace {

// The top byte is widened before its shift, since from 0x80 up it would reach an int's sign bit.
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

Result<ImagePlace> readImagePlace(const std::uint8_t* trailer, std::uint64_t fileSize) {
    // The size test comes first: a shorter file's trailer is not read, and the subtraction for
    // room cannot wrap.
    if (fileSize < TRAILER_SIZE || std::memcmp(trailer, TRAILER_MAGIC, 8) != 0)
        return unrecognised("no selfdoc trailer at its end");
    const std::uint64_t imageLength = le32(trailer + 8);
    const std::uint64_t offset = le32(trailer + 12);
    const std::uint64_t room = fileSize - TRAILER_SIZE;
    // An offset that places no image in the file is no offset: damage.
    if (offset != 0 && (offset > room || imageLength > room - offset))
        return refused("the selfdoc trailer is damaged: its last 4 bytes are not 0");
    if (imageLength > room)
        return refused("the selfdoc trailer gives an image of " + std::to_string(imageLength) +
                       " bytes, more than the " + std::to_string(room) + " bytes in front of it");
    // In a file of 1000 bytes room is 984, so a length of 200 puts the image at 784.
    if (offset == 0) return ImagePlace{room - imageLength, imageLength, true};
    return ImagePlace{offset, imageLength, false};
}

Result<std::uint64_t> readTrailer(const std::uint8_t* trailer, std::uint64_t fileSize) {
    // readImagePlace would accept a nonzero offset that fits, so it is refused here beforehand.
    if (fileSize >= TRAILER_SIZE && std::memcmp(trailer, TRAILER_MAGIC, 8) == 0 && le32(trailer + 12) != 0)
        return refused("the selfdoc trailer is damaged: its last 4 bytes are not 0");
    const Result<ImagePlace> place = readImagePlace(trailer, fileSize);
    if (!place.ok()) return place.failure();
    return place.value().length;
}

std::vector<std::uint8_t> trailerFor(std::size_t imageLength, std::size_t imageOffset) {
    std::vector<std::uint8_t> trailer(TRAILER_MAGIC, TRAILER_MAGIC + 8);
    // Low byte first, as le32 reads it: 0x1234 becomes 34 12 00 00.
    for (int shift = 0; shift < 32; shift += 8) trailer.push_back(static_cast<std::uint8_t>(imageLength >> shift));
    for (int shift = 0; shift < 32; shift += 8) trailer.push_back(static_cast<std::uint8_t>(imageOffset >> shift));
    return trailer;
}

}  // namespace documentfile
