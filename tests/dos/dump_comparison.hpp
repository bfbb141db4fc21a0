#pragma once
// Every field of two dumps of one run, the emulated PC's and DOSBox's, side
// by side: what differs, in words, or nothing.
#include <string>

#include "platform/host/script/run.hpp"

namespace dumpcompare {

struct Fields {
    // A CGA's mode register cannot be read back, so on DOSBox's CGA the
    // blink bit is only the BIOS's copy of it.
    bool blink = true;
};

// Empty when the dumps agree: ending, exit code, cursor, video segment,
// border, blink, the 8192 cells, standard output, printer, files, bells, and
// the screen, cursor, border, blink and output so far at every wait.
std::string differences(const script::RunResult& pc, const script::RunResult& dosbox, Fields fields = {});

}  // namespace dumpcompare
