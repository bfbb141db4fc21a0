#pragma once
// The numbers of control sequences, written without a string of their own.
#include <string>

namespace terminal {

// Appends `n` in decimal.
void appendNumber(std::string& out, unsigned n);

// Appends CSI n `final`, the count left out when it is 1, the default of the
// moves, erases and scrolls.
void appendCsi(std::string& out, unsigned n, char final);

}  // namespace terminal
