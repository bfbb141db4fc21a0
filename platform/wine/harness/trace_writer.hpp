#pragma once
// The trace of a run (platform/dosbox/player/wire_format.hpp), written by the
// harness as the DOS key player writes it: what the console shows is read
// back from the console's screen buffer; what it cannot show (the video
// segment, the cursor's scan lines, the border, blinking, the cells past
// 80 x 25) comes from the PC state.
#include <windows.h>

#include <cstdint>

namespace harness {

bool openTrace(const char* path);
void traceBytes(std::uint8_t tag, const std::uint8_t* bytes, std::uint16_t count);
// The state and the 25 rows the console shows now.
void traceWait();
// The state and all of video memory (the console's 25 rows first), then the ending.
void traceEnd(std::uint8_t ending, std::uint8_t code);

}  // namespace harness
