#pragma once

namespace core {

// Start-up: the mouse, the cursor, the display, the switch, the first screen.

void startUp();  // returns only when the document is to be shown

}  // namespace core
