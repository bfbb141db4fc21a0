#pragma once
// The trailer that ends a self-displaying file: "SELFDOC1", the image length
// (u32 LE) and a u32 0, after the viewer program and the image.
#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

constexpr char TRAILER_MAGIC[] = "SELFDOC1";  // 8 bytes, no terminator stored
constexpr std::size_t TRAILER_SIZE = 16;

struct TrailerRead {
    bool present = false;   // the file ends with the magic: it is one of ours
    bool ok = false;        // and the rest of the trailer holds
    std::uint64_t imageLength = 0;
    std::string problem;    // one line when present but not ok
};

// Reads the TRAILER_SIZE bytes at `trailer`, the last of a file of `fileSize` bytes.
TrailerRead readTrailer(const std::uint8_t* trailer, std::uint64_t fileSize);

}  // namespace app
