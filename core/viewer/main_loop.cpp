#include "core/viewer/main_loop.hpp"

#include "core/services.hpp"
#include "core/screen/page.hpp"
#include "core/screen/status_line.hpp"
#include "core/search/highlight.hpp"
#include "core/viewer/cursor.hpp"
#include "core/viewer/dispatch.hpp"
#include "core/viewer/options.hpp"
#include "core/viewer/screen_setup.hpp"
#include "core/viewer/view_state.hpp"

// Start values: resetViewer.
std::uint8_t exitReturnCode;  // EXIT_RETURN_CODE_AT_START

void runMainLoop() {
    for (;;) {
        if (viewState.redrawPending) {
            viewState.topLine = viewState.position;
            if (options.directVideo)
                drawPageDirect();
            else
                drawPageStdout();
        }
        paintMatchHighlight();
        if (dispatchCommand()) break;
    }
    // The full clear of exitViewer wipes these two at once; what stays of
    // them is the cursor at 24,34.
    clearScreenBios();
    showStatusLine();
    exitViewer();
}

void exitViewer() {
    screenAttr = 0x07;
    clearFullScreen();
    endProcess(exitReturnCode);
}

void endProcess(std::uint8_t returnCode) {
    restoreCursorShape();
    dos::terminate(returnCode);
}
