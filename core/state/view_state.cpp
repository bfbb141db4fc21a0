#include "core/state/view_state.hpp"

namespace core {

// Start values: resetViewer.
ViewState viewState;  // VIEW_STATE_AT_START

// A line past the end does not move the view at all: it gives the top line,
// not the last page.
LineNumber clampLine(LineNumber v) {
    if (v >= static_cast<LineNumber>(document.lineCount)) return viewState.topLine;
    if (v < 0) return 0;
    return v;
}

}  // namespace core
