#include "viewer/main_loop.hpp"

#include "platform/services.hpp"
#include "screen/page.hpp"
#include "screen/status_line.hpp"
#include "search/highlight.hpp"
#include "viewer/cursor.hpp"
#include "viewer/dispatch.hpp"
#include "viewer/options.hpp"
#include "viewer/screen_setup.hpp"
#include "viewer/view_state.hpp"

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
    endProcess();
}

void endProcess(std::uint8_t returnCode) {
    restoreCursorShape();
    dos::terminate(returnCode);
}
