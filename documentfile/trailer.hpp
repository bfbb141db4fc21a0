#pragma once
// The trailer that ends a self-displaying file: "SELFDOC1", the image length
// (u32 LE) and a u32 0, after the viewer program and the image.
#include <cstddef>
#include <cstdint>
#include <string>

#include "documentfile/result.hpp"

namespace app {

constexpr char TRAILER_MAGIC[] = "SELFDOC1";  // 8 bytes, no terminator stored
constexpr std::size_t TRAILER_SIZE = 16;

// Reads the TRAILER_SIZE bytes at `trailer`, the last of a file of `fileSize`
// bytes: the image length, or why not. A file that does not end with the
// magic is none of ours (Diagnostic::Kind::unrecognised); one that does but
// whose trailer does not hold is refused.
Result<std::uint64_t> readTrailer(const std::uint8_t* trailer, std::uint64_t fileSize);

}  // namespace app
