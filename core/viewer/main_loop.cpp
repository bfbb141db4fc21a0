#include "core/viewer/main_loop.hpp"

#include "core/console/process_end.hpp"
#include "core/screen/page.hpp"
#include "core/screen/status_line.hpp"
#include "core/search/highlight.hpp"
#include "core/services.hpp"
#include "core/state/options.hpp"
#include "core/state/view_state.hpp"
#include "core/viewer/dispatch.hpp"
#include "core/viewer/screen_setup.hpp"

namespace core {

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

}  // namespace core
