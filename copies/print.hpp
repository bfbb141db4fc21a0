#pragma once
// Printing the document, from the viewer (Alt-H) and at start-up (/h).
#include <cstdint>

void writeAllRecords(std::uint16_t handle);  // ends the process after a failed write
void printDocument();
[[noreturn]] void hardCopyAtStart();
