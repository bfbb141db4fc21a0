#pragma once
// Reading the trace the DOS key player wrote (platform/dosbox/player/wire_format.hpp)
// into the dump of a run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"

namespace dosbox {

// Fills everything but `files`; false, with the reason, for a trace that
// breaks off or holds a record it does not know.
bool decodeTrace(const std::vector<std::uint8_t>& trace, script::RunResult& result, std::string& error);

}  // namespace dosbox
