#pragma once
// The side-by-side table: medians over the runs, the ratios of selfdoc to
// less and to most, the lower bound of each program's frames, and whether
// each goal (against less) is met.
#include <string>
#include <vector>

#include "bench/terminal/walk.hpp"

namespace bench {

struct ProgramRuns {
    std::vector<WalkResult> walks;
    std::vector<IdleResult> idles;
    std::vector<double> startsMs;  // starts alone, each ended at its first screen
};

struct DocumentRuns {
    std::string name;  // "742 lines" ...
    ProgramRuns selfdoc;
    ProgramRuns less;
    ProgramRuns most;  // no walks: most was not there
    ProgramRuns floor;  // the program that only answers each key (bench/floor); no walks: not run
};

// A Markdown table, one block of rows per document.
std::string resultsTable(const std::vector<DocumentRuns>& documents, double idleSeconds);

}  // namespace bench
