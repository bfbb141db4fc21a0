#pragma once
// The DOS viewer as `selfdoc` carries it: the flat image that DOS loads at
// offset 100h, without document. Empty when the build had no DOS viewer.
#include <cstddef>
#include <cstdint>

namespace dosviewer {

extern const std::uint8_t binary[];
extern const std::size_t binarySize;

// How far the image may reach is at layout::DOS_IMAGE_LIMIT_FIELD of the
// binary (core/document/image_layout.hpp).

}  // namespace dosviewer
