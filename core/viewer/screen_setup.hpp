#pragma once
// Preparing the display: which video segment, and clearing the screen.

void chooseVideoSegment();
void clearFullScreen();
void clearScreenBios();
