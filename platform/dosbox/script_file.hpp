#pragma once
// The key script in the form the DOS key player reads
// (platform/dosbox/player/wire_format.hpp).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "platform/host/script/tokens.hpp"

namespace dosbox {

// `program` and `trace` are DOS paths. False, with the reason, when the
// script does not fit the player.
bool encodeScript(const script::RunOptions& options, const std::vector<script::Arrival>& arrivals,
                  const std::string& program, const std::string& trace, std::vector<std::uint8_t>& out,
                  std::string& error);

}  // namespace dosbox
