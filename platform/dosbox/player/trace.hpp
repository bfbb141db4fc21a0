#pragma once
// The trace file: what the program sent out, the screen at each wait for
// input, and how the run ended (platform/dosbox/player/wire_format.hpp). It is the
// player's file: each write goes through the player's own program segment
// prefix, whichever program is running.
#include <cstdint>

namespace trace {

// What the state records read: a VGA lets its registers be read back;
// elsewhere the BIOS data area holds what the BIOS was told.
void begin(std::uint16_t handle, bool vga);

void standardOutput(const std::uint8_t* bytes, std::uint16_t count);
void standardOutputFar(std::uint16_t segment, std::uint16_t offset, std::uint16_t count);
void printer(std::uint16_t segment, std::uint16_t offset, std::uint16_t count);
void waitState();

// Ends the running program from inside one of its calls; the player goes
// on after its EXEC with this ending.
[[noreturn]] void stopProgram(std::uint8_t ending, std::uint8_t code);
bool stopped();

// After the program: the whole screen, then the ending; closes the file.
void finish(std::uint8_t ending, std::uint8_t code);

}  // namespace trace
