#include "core/viewer/dispatch.hpp"

#include "core/console/cursor.hpp"
#include "core/console/input.hpp"
#include "core/pc_codes.hpp"
#include "core/screen/page.hpp"
#include "core/screen/status_line.hpp"
#include "core/search/run_search.hpp"
#include "core/state/options.hpp"
#include "core/state/search_state.hpp"
#include "core/state/view_state.hpp"
#include "core/viewer/command_keys.hpp"
#include "core/viewer/main_loop.hpp"
#include "core/viewer/page_jump.hpp"

namespace core {

namespace {

// The navigation keys compute from `position`, the line after the page on the
// screen, not from `topLine`; only Up uses the top line.
bool navigationTarget(std::uint8_t code, LineNumber& next) {
    const ViewState& v = viewState;
    switch (code) {
        case KEY_PGDN:
            next = clampLine(v.position);
            return true;
        case KEY_PGUP:
            next = v.position - PAGE_LINES <= 0 ? 0 : clampLine(v.position - 2 * PAGE_LINES);
            return true;
        case KEY_UP:
            next = clampLine(v.topLine - 1);
            return true;
        case KEY_DOWN:
            next = clampLine(v.position - (PAGE_LINES - 1));
            return true;
        case KEY_HOME:
            next = 0;
            return true;
        case KEY_END:
            next = clampLine(static_cast<LineNumber>(document.lineCount) - PAGE_LINES);
            return true;
        default:
            return false;
    }
}

// An extended key without a command, and the neutral event after a command
// that ended done: the page stays, unless an overlay covered it.
LineNumber extendedWithoutCommand() {
    if (viewState.restorePending)
        viewState.restorePending = false;
    else
        viewState.redrawPending = false;
    return viewState.topLine;
}

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

void keyWithoutCommand() {
    LineNumber back = viewState.position - PAGE_LINES;
    viewState.position = back < 0 ? 0 : back;
    showStatusLine();
    hideCursor();
}

bool dispatchCommand() {
    viewState.redrawPending = true;
    KeyEvent event = getKey();
    CommandOutcome outcome = handleCommandKey(event);
    LineNumber next;
    if (outcome.searchRequest) {
        next = runSearch();  // the search sets or resets the match mark itself
    } else {
        event = outcome.event;
        resetMatchMark();
        if (event.code == ESC) return true;  // the Esc key and the right button alike
        if (options.pauseMode) {
            if (viewState.position >= static_cast<LineNumber>(document.lineCount)) exitViewer();
            next = viewState.position;
        } else if (event.extended) {
            if (!navigationTarget(event.code, next)) next = extendedWithoutCommand();
        } else {
            viewState.redrawPending = false;
            if (isDigit(event.code))
                jumpToPage();
            else
                keyWithoutCommand();
            next = viewState.position;
        }
    }
    viewState.position = next;
    return false;
}

}  // namespace core
