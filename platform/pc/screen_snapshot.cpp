#include "platform/pc/screen_snapshot.hpp"

#include <cstring>

#include "platform/pc/machine.hpp"

namespace pc {

// The displayed cells are the first 4000 bytes of video memory.
static_assert(sizeof(ScreenSnapshot::cells) <= VIDEO_BYTES);

ScreenSnapshot Machine::snapshot() const {
    ScreenSnapshot s;
    std::memcpy(s.cells, video.bytes.data(), sizeof s.cells);
    s.border = bios.border;
    s.blink = blink();
    s.cursor = CursorSnapshot{bios.row, bios.col, cursorVisible(), bios.start, bios.end};
    return s;
}

}  // namespace pc
