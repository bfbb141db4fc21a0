#pragma once
// The Windows console viewer as `selfdoc` carries it: a PE program without
// document, which `build --exe` places behind the DOS program. Empty when the
// build had no mingw-w64.
#include <cstddef>
#include <cstdint>

namespace win32viewer {

extern const std::uint8_t binary[];
extern const std::size_t binarySize;

}  // namespace win32viewer
