#pragma once
// The INT 21h and INT 33h handlers that the entries in entry.S call.
#include <cstdint>

#include "platform/dosbox/player/dos_calls.hpp"

extern "C" std::uint8_t onDosCall(HookFrame* frame);   // 0: to the old DOS, 1: answered
extern "C" std::uint8_t onMouseCall(HookFrame* frame);

namespace hooks {

void setPrinterFails(bool fails);

}  // namespace hooks
