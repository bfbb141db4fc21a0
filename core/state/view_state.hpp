#pragma once
// Where the view stands and whether a page is to be drawn.
#include "core/document/image.hpp"

namespace core {

struct ViewState {
    LineNumber position;  // the line after the last one drawn, or the next page's first line
    LineNumber topLine;   // the first line on the screen
    bool redrawPending;
    bool restorePending;  // an overlay covered the text area
};

// The first page, to be drawn.
constexpr ViewState VIEW_STATE_AT_START{0, 0, true, false};

extern ViewState viewState;

// A line at or past the end gives topLine, a negative one 0.
LineNumber clampLine(LineNumber v);

}  // namespace core
