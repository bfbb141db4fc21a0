#pragma once
// Writing the document's lines to a DOS handle, for printing and the text
// copy, and the ending after a failed write.
#include <cstdint>

namespace core {

void writeAllRecords(std::uint16_t handle);  // ends the process after a failed write
// The bytes, then CR LF; false when DOS fails either write or stores less than asked.
bool writeRecordLine(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count);
// "DOS Write Error." and CR LF on standard output, then the short exit with return code 1.
[[noreturn]] void endAfterWriteError();

}  // namespace core
