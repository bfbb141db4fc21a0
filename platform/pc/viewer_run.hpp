#pragma once
// The viewer on an emulated PC: the one call with which every host runs it.
#include <cstdint>

#include "platform/pc/machine.hpp"

namespace pc {

struct ViewerRun {
    RunOutcome outcome;
    std::uint16_t videoSegment;  // the segment the viewer chose for its screen
};

// Runs the viewer from its entry, every record at its start value, on
// `machine` attached to `host`, until it ends or the host stops waiting.
ViewerRun runViewerOn(Machine& machine, Host& host);

// Where the running viewer stands, for a host that tells the user (the
// window title): the first line on the screen, of how many.
struct ViewerPlace {
    long topLine;
    long lineCount;
};
ViewerPlace viewerPlace();

}  // namespace pc
