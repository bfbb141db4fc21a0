#pragma once
// What a window too small for the PC screen shows instead: the size needed and
// its own, wrapped to the window's width so that it reads whole at any size.
#include <string>

namespace terminal {

// The notice in a window of cols x rows: rows x cols characters, row after
// row, blank where it has nothing. Lines break between words, and "80 x 25"
// stays on one line where it fits; a word wider than the window is cut. A
// window too small for the sentence gets the short form "Needs 80 x 25 (is
// 12 x 6).", cut off at the last row if even that does not fit.
std::string sizeNoticeCells(int cols, int rows);

// The same into `cells`, which has room for cols x rows characters; without
// the heap, for a host that has none.
void writeSizeNotice(int cols, int rows, char* cells);

}  // namespace terminal
