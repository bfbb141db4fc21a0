/*
 * Keeps the table of machines and answers from it by name, as a whole, or as a phrase for
 * messages.
 */
#include "app/run_machines.hpp"

namespace app {

namespace {

constexpr RunMachine RUN_MACHINES[] = {
    {"pc", "the emulated PC", false, false},
    {"dosbox", "the document's DOS program in DOSBox", true, false},
    {"wine", "the document's Windows console program under Wine", false, true},
};

}  // namespace

std::span<const RunMachine> runMachines() { return RUN_MACHINES; }

// The pointer leads into the static table and stays valid; an unknown name gives null, and case
// counts.
const RunMachine* machineNamed(const std::string& name) {
    for (const RunMachine& machine : RUN_MACHINES)
        if (name == machine.name) return &machine;
    return nullptr;
}

std::string machineNames() {
    std::string names;
    const std::size_t n = std::size(RUN_MACHINES);
    for (std::size_t i = 0; i < n; ++i) {
        // Three names come out as "pc, dosbox or wine".
        if (i > 0) names += i + 1 == n ? " or " : ", ";
        names += RUN_MACHINES[i].name;
    }
    return names;
}

}  // namespace app
