#pragma once
// Hiding and showing the cursor.

void hideCursor();
void restoreCursorShape();
