#pragma once
// Printing the document, from the viewer (Alt-H) and at start-up (/h).
#include <cstdint>

#include "viewer/input.hpp"

void writeAllRecords(std::uint16_t handle);  // ends the process after a failed write
void printDocument();
[[noreturn]] void hardCopyAtStart();

// Shared by printing and the text copy.
// Yes is 'y' or 'Y', ordinary or extended; every other event is no.
bool isYes(KeyEvent answer);
// The bytes, then CR LF; false when DOS fails either write or stores less than asked.
bool writeRecordLine(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count);
// "DOS Write Error." and CR LF on standard output, then the short exit with return code 1.
[[noreturn]] void endAfterWriteError();
