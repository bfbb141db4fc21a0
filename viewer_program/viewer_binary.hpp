#pragma once
// The viewer-only program as `selfdoc` carries it and writes it in front of
// every document it builds (viewer_program/).
#include <cstddef>
#include <cstdint>

namespace viewerprogram {

extern const std::uint8_t binary[];
extern const std::size_t binarySize;

}  // namespace viewerprogram
