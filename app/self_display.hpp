#pragma once
// The start of a self-displaying document: the program looks at its own end.
#include <string>
#include <vector>

namespace app {

enum class StartKind { tool, viewer };

// When this program carries a document, checks and shows it with the DOS
// command tail made of `arguments` and sets `status`; a damaged document gets
// one line on stderr, "NAME: what is wrong", and status 1. Without one it is
// the selfdoc tool.
StartKind startAsViewer(const std::string& programName, const std::vector<std::string>& arguments,
                        int& status);

}  // namespace app
