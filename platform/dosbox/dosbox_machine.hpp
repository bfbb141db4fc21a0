#pragma once
// `selfdoc run --machine dosbox`: the DOS program of a document run in
// DOSBox by the key player (platform/dosbox/player/), with the same options and
// key script as on the emulated PC, and the same dump made of its trace.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dosbox/dosbox_process.hpp"
#include "platform/host/script/run.hpp"
#include "platform/host/script/tokens.hpp"

namespace dosbox {

struct Case {
    std::vector<std::uint8_t> program;  // the DOS program file
    script::RunOptions options;
    std::vector<script::Arrival> arrivals;
    bool onEga = false;  // a colour display on DOSBox's EGA instead of its VGA
};

struct Outcome {
    bool ok = false;
    std::string error;  // one line, then DOSBox's log where it has one
    script::RunResult result;
};

// The display kinds of the emulated PC on DOSBox's machines: colour on a
// VGA (or an EGA), monochrome on a Hercules card (B000h), the CGA as itself.
MachineType machineFor(const script::RunOptions& options, bool onEga = false);

// Runs each case in order, one DOSBox start for all the cases of one
// machine type; the files a case's program created are copied into its
// options.dir, as on the emulated PC.
std::vector<Outcome> runCases(const std::vector<Case>& cases);

// Whether this selfdoc carries the key player.
bool playerAvailable();

}  // namespace dosbox
