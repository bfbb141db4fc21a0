#pragma once
// The document image a program file carries, found through the trailer at
// the file's end: "SELFDOC1", the image length (u32 LE) and the image's
// offset in the file (u32 LE; 0 when the image stands right before the
// trailer). The image is the DOS program's own in a file of both programs.
#include <cstdint>

#include "documentfile/image_rules.hpp"

namespace win32 {

constexpr std::uint32_t IMAGE_LIMIT = 0x10000;  // a DOS image fills at most its 64 KB segment

struct LoadedImage {
    const std::uint8_t* bytes;    // null when the file holds none, or one that breaks the rules
    std::uint32_t length;
    std::uint32_t recordsOffset;  // where the records start in it
    documentfile::ImageVerdict verdict;  // the rule a damaged image breaks
};

LoadedImage loadImage(const wchar_t* path);

}  // namespace win32
