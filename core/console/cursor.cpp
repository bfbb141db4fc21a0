#include "core/console/cursor.hpp"

#include "core/services.hpp"
#include "core/state/options.hpp"

namespace core {

// Start scan line 20h switches the cursor off.
void hideCursor() { bios::setCursorShape(0x20, 0x00); }

void restoreCursorShape() { bios::setCursorShape(savedCursorShape.start, savedCursorShape.end); }

}  // namespace core
