#pragma once
// The Wine harness as `selfdoc` carries it (harness/), for `run --machine
// wine`. Empty when the build had no mingw-w64.
#include <cstddef>
#include <cstdint>

namespace winharness {

extern const std::uint8_t binary[];
extern const std::size_t binarySize;

}  // namespace winharness
