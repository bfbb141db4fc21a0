/*
 * Prepares mouse, cursor and display, applies the switch, then clears the screen and shows the
 * first status line.
 */
#include "core/viewer/startup.hpp"

#include "core/console/cursor.hpp"
#include "core/console/input.hpp"
#include "core/document/image.hpp"
#include "core/screen/status_line.hpp"
#include "core/services.hpp"
#include "core/state/options.hpp"
#include "core/viewer/screen_setup.hpp"
#include "core/viewer/switch.hpp"

namespace core {

void startUp() {
    detectMouse();
    bios::CursorState cursor = bios::getCursor();
    // Saved before hideCursor changes the shape, since restoreCursorShape needs the original.
    savedCursorShape = CursorShape{cursor.start, cursor.end};
    hideCursor();
    chooseVideoSegment();
    readSwitch();
    if (videoSegment == COLOUR_SEGMENT) {
        // Set before the clear, which fills with this attribute; monochrome keeps its start value.
        screenAttr = document.normalAttr;
        clearFullScreen();
    } else {
        clearScreenBios();
    }
    showFirstStatusLine();
}

}  // namespace core
