#pragma once
// The DOS viewer as `selfdoc` carries it: the flat image that DOS loads at
// offset 100h, without document. Empty when the build had no DOS viewer.
#include <cstddef>
#include <cstdint>

namespace dosviewer {

extern const std::uint8_t binary[];
extern const std::size_t binarySize;

// Image offsets 11h-12h of the binary as built: how far the image may reach,
// the records included (the first byte of the viewer's uninitialised data).
constexpr std::size_t IMAGE_LIMIT_OFFSET = 0x11;

}  // namespace dosviewer
