#pragma once

namespace core {

// Hiding and showing the cursor.

void hideCursor();
void restoreCursorShape();

}  // namespace core
