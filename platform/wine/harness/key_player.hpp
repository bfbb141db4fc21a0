#pragma once
// The script's arrivals (platform/dosbox/player/wire_format.hpp) as the
// console input records a person's keys and mouse would make: one arrival
// at each wait, written into the console input with WriteConsoleInputW.
#include <windows.h>

#include <cstdint>

namespace harness {

void loadArrivals(const std::uint8_t* arrivals, std::uint16_t count, std::uint32_t bytes);

// The mouse at rest at the middle of the screen, so that the first motion
// of the script counts from there.
void placeMouse(HANDLE input);

// Writes the next arrival; false when the script is used up.
bool playNextArrival(HANDLE input);

}  // namespace harness
