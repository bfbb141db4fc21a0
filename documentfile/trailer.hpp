#pragma once
// The trailer that ends a self-displaying file: "SELFDOC1", the image length
// (u32 LE) and a u32 0, after the viewer program and the image. In a file of
// both a DOS and a Windows program the last u32 is the image's offset in the
// file instead: the image is the DOS program's, in front of the Windows one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documentfile/result.hpp"

namespace documentfile {

constexpr char TRAILER_MAGIC[] = "SELFDOC1";  // 8 bytes, no terminator stored
constexpr std::size_t TRAILER_SIZE = 16;

// Reads the TRAILER_SIZE bytes at `trailer`, the last of a file of `fileSize`
// bytes: the image length, or why not. A file that does not end with the
// magic is none of ours (Diagnostic::Kind::unrecognised); one that does but
// whose trailer does not hold is refused.
Result<std::uint64_t> readTrailer(const std::uint8_t* trailer, std::uint64_t fileSize);

struct ImagePlace {
    std::uint64_t offset;  // of the image's first byte in the file
    std::uint64_t length;
    bool beforeTrailer;    // the image stands right before the trailer (offset field 0)
};

// The trailer that follows an image of `imageLength` bytes; one at
// `imageOffset` of the file when that is not 0 (a file of both a DOS and a
// Windows program).
std::vector<std::uint8_t> trailerFor(std::size_t imageLength, std::size_t imageOffset = 0);

// As readTrailer, but an offset in the last u32 places the image there, in
// front of the trailer.
Result<ImagePlace> readImagePlace(const std::uint8_t* trailer, std::uint64_t fileSize);

}  // namespace documentfile
