#pragma once
// What a window too small for the PC screen shows instead: the size needed and
// its own, wrapped to the window's width so that it reads whole at any size.
#include <string>
#include <vector>

namespace terminal {

// The notice for a window of cols x rows, one string a row, at most `rows` of
// them, none longer than `cols`. Lines break between words, and "80 x 25"
// stays on one line where it fits; a word wider than the window is cut. A
// window too small for the sentence gets the short form "Needs 80 x 25 (is
// 12 x 6).".
std::vector<std::string> sizeNoticeLines(int cols, int rows);

}  // namespace terminal
