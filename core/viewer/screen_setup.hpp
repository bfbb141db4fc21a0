#pragma once

namespace core {

// Preparing the display: which video segment, and clearing the screen.

void chooseVideoSegment();
void clearFullScreen();
void clearScreenBios();

}  // namespace core
