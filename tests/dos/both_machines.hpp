#pragma once
// One key script run on both machines: the viewer on the emulated PC and
// the DOS program in DOSBox, each with a directory of its own for files,
// each recording the screen at every wait for input.
#include <string>
#include <vector>

#include "platform/dosbox/dosbox_machine.hpp"
#include "platform/host/script/run.hpp"

namespace bothmachines {

struct Script {
    std::string name;
    std::vector<std::uint8_t> image;  // native: records at 2Ah
    script::RunOptions options;
    std::vector<std::string> tokens;
    bool onEga = false;  // DOSBox's EGA for a colour display, not its VGA
};

struct Runs {
    script::RunResult pc;
    dosbox::Outcome dosbox;
};

// All scripts, the DOSBox ones in as few DOSBox starts as there are machine types.
std::vector<Runs> run(const std::vector<Script>& scripts);

// Empty when they agree; otherwise what differs, for a test's message.
std::string differences(const Script& script, const Runs& runs);

}  // namespace bothmachines
