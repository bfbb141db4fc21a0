#pragma once
// Wine started on a Windows program in a pseudo-terminal of 80 x 25, which
// gives the program a console as a terminal would; what Wine draws there is
// read and dropped.
#include <string>
#include <vector>

namespace wine {

// The Wine program on PATH, or empty.
std::string wineProgram();

// Runs `wine ARGS` in `dir` until it ends or `seconds` pass; false, with
// the reason, when it cannot start or does not end in time.
bool runInTerminal(const std::string& dir, const std::vector<std::string>& args, int seconds, std::string& error);

}  // namespace wine
