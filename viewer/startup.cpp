/*
 * Readies the mouse, cursor and display, so that the main loop starts on a cleared screen.
 */
#include "viewer/startup.hpp"

#include "document/image.hpp"
#include "platform/services.hpp"
#include "screen/status_line.hpp"
#include "viewer/cursor.hpp"
#include "viewer/input.hpp"
#include "viewer/options.hpp"
#include "viewer/screen_setup.hpp"
#include "viewer/switch.hpp"

void startUp() {
    detectMouse();
    bios::CursorState cursor = bios::getCursor();
    // Taken before hideCursor, which would otherwise be the shape saved.
    savedCursorShape = CursorShape{cursor.start, cursor.end};
    hideCursor();
    chooseVideoSegment();
    readSwitch();
    if (videoSegment == COLOUR_SEGMENT) {
        screenAttr = document.normalAttr;
        // Fills with screenAttr, so that is set first.
        clearFullScreen();
    } else {
        clearScreenBios();
    }
    showFirstStatusLine();
}
