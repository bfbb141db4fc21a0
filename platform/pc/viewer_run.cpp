#include "platform/pc/viewer_run.hpp"

#include "core/document/image.hpp"
#include "core/state/options.hpp"
#include "core/state/view_state.hpp"
#include "core/viewer/viewer.hpp"

namespace pc {

ViewerRun runViewerOn(Machine& machine, Host& host) {
    const RunOutcome outcome = runProgram(machine, host, core::runViewer);
    // The viewer's choice, which the machine itself cannot know: a program
    // may write to a segment that is not the display's.
    return ViewerRun{outcome, core::videoSegment != 0 ? core::videoSegment : machine.displaySegment()};
}

ViewerPlace viewerPlace() { return ViewerPlace{core::viewState.topLine, core::document.lineCount}; }

}  // namespace pc
