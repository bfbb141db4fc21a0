#pragma once
// The machines `selfdoc run --machine` runs a document on, one table, which
// the option parsing and the error read; the completions, the man page and
// run's --help list them too (a test holds those to the table).
#include <span>
#include <string>

namespace app {

struct RunMachine {
    const char* name;     // as --machine names it
    const char* summary;  // what it is, in a few words
    bool dosbox;          // the document's DOS program in DOSBox, not the emulated PC
    bool wine;            // the document's Windows console program under Wine
};

// The first is the default.
std::span<const RunMachine> runMachines();
const RunMachine* machineNamed(const std::string& name);
// The machines' names as a sentence lists them: "pc or dosbox".
std::string machineNames();

}  // namespace app
