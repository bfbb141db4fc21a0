/*
 * Turns each mouse report into button changes and mickeys of motion, measured from the cell of the
 * report before, which is the only state kept.
 */
#include "platform/host/terminal/mouse_tracker.hpp"

namespace terminal {

MouseChange MouseTracker::apply(const InputEvent& report) {
    MouseChange change;
    // The first report has no earlier cell to measure from, so it gives no motion. Later, going
    // from row 4 to row 6 gives 2 * 16 = 32.
    if (known_) {
        change.vertical = (report.row - row_) * MICKEYS_PER_ROW;
        change.horizontal = (report.col - col_) * MICKEYS_PER_COL;
    }
    known_ = true;
    row_ = report.row;
    col_ = report.col;
    switch (report.action) {
        case MouseAction::Press:
            if (report.button == MouseButton::Left) change.pressLeft = 1;
            if (report.button == MouseButton::Right) change.pressRight = 1;
            break;
        case MouseAction::Release:
            // The X10 form does not say which button went up: both are up then.
            change.releaseLeft = report.button != MouseButton::Right &&
                                 report.button != MouseButton::Middle;
            change.releaseRight = report.button != MouseButton::Left &&
                                  report.button != MouseButton::Middle;
            break;
        // The notch is added to any motion the same report brought, so neither is lost.
        case MouseAction::WheelUp:
            change.vertical -= MICKEYS_PER_ROW;
            break;
        case MouseAction::WheelDown:
            change.vertical += MICKEYS_PER_ROW;
            break;
        case MouseAction::Motion:
            break;
    }
    return change;
}

}  // namespace terminal
