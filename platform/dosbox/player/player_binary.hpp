#pragma once
// PLAYER.COM as `selfdoc` carries it. Empty when the build had no DOS compiler.
#include <cstddef>
#include <cstdint>

namespace dosplayer {

extern const std::uint8_t binary[];
extern const std::size_t binarySize;

}  // namespace dosplayer
