#pragma once
// The lower bound for the bytes of a frame: what the cells that changed need
// on an xterm-like terminal, with the cheapest cursor moves, colour changes
// only where the colour changes, erasing runs of blanks (to the end of the line
// or in place), and
// a scroll of the screen (or of all rows but the last) when that saves bytes,
// or a blank of either first.
#include <cstddef>

#include "bench/screen_model.hpp"

namespace bench {

// The fewest bytes that turn `before` into `after` under that model.
std::size_t changeCost(const Screen& before, const Screen& after);

// The same from a blank screen with the cursor at home, in the terminal's own
// colours (the first frame).
std::size_t drawCost(const Screen& after);

// Parts of the model, exposed for the tests.
std::size_t cursorMoveCost(int fromRow, int fromCol, int toRow, int toCol);
std::size_t penChangeCost(const Cell& from, const Cell& to);

}  // namespace bench
