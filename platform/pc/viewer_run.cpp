#include "platform/pc/viewer_run.hpp"

#include "core/document/image.hpp"
#include "core/state/options.hpp"
#include "core/state/view_state.hpp"
#include "core/viewer/viewer.hpp"

namespace pc {

ViewerRun runViewerOn(Machine& machine, Host& host) {
    const RunOutcome outcome = runProgram(machine, host, runViewer);
    // The viewer's choice, which the machine itself cannot know: a program
    // may write to a segment that is not the display's.
    return ViewerRun{outcome, ::videoSegment != 0 ? ::videoSegment : machine.displaySegment()};
}

ViewerPlace viewerPlace() { return ViewerPlace{viewState.topLine, document.lineCount}; }

}  // namespace pc
