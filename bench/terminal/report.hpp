#pragma once
// The side-by-side table: medians over the runs, the ratio selfdoc/less, the
// lower bound of each program's frames, and whether each goal is met.
#include <string>
#include <vector>

#include "bench/terminal/walk.hpp"

namespace bench {

struct ProgramRuns {
    std::vector<WalkResult> walks;
    std::vector<IdleResult> idles;
};

struct DocumentRuns {
    std::string name;  // "742 lines" ...
    ProgramRuns selfdoc;
    ProgramRuns less;
};

// A Markdown table, one block of rows per document.
std::string resultsTable(const std::vector<DocumentRuns>& documents, double idleSeconds);

}  // namespace bench
