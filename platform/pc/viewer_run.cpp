#include "platform/pc/viewer_run.hpp"

#include "viewer/options.hpp"
#include "viewer/viewer.hpp"

namespace pc {

ViewerRun runViewerOn(Machine& machine, Host& host) {
    const RunOutcome outcome = runProgram(machine, host, runViewer);
    // The viewer's choice, which the machine itself cannot know: a program
    // may write to a segment that is not the display's.
    return ViewerRun{outcome, ::videoSegment != 0 ? ::videoSegment : machine.displaySegment()};
}

}  // namespace pc
