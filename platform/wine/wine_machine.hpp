#pragma once
// `selfdoc run --machine wine`: the Windows console viewer of a document run
// under Wine by the harness (harness/), in a terminal of 80 x 25 of its own,
// with the same options and key script as on the emulated PC, and the same
// dump made of its trace.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "platform/host/script/tokens.hpp"

namespace wine {

struct Case {
    std::vector<std::uint8_t> image;  // native: records at 2Ah
    script::RunOptions options;
    std::vector<script::Arrival> arrivals;
};

struct Outcome {
    bool ok = false;
    std::string error;
    script::RunResult result;
};

// Runs each case in a Wine process of its own; the files a case's program
// created are copied into its options.dir, as on the emulated PC.
std::vector<Outcome> runCases(const std::vector<Case>& cases);

// Why no case can run (no Wine, no harness in this selfdoc), or empty.
std::string unavailableReason();

}  // namespace wine
