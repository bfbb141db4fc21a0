#include "app/self_display.hpp"

#include <cstdio>

#include "app/cli.hpp"
#include "app/document_file.hpp"
#include "app/image_check.hpp"
#include "app/terminal_view.hpp"

namespace app {

StartKind startAsViewer(const std::string& programName, const std::vector<std::string>& arguments,
                        int& status) {
    const LoadedDocument self = loadDocumentFile("/proc/self/exe");
    if (!self.ok && !self.recognised) return StartKind::tool;
    std::string problem = self.error;
    if (self.ok) {
        const ImageCheck check = checkImage(self.document.image, self.document.recordsOffset);
        problem = check.problem;
        if (check.passed) {
            status = showInTerminal(self.document, commandTail(arguments), programName);
            return StartKind::viewer;
        }
    }
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), problem.c_str());
    status = EXIT_FAILED;
    return StartKind::viewer;
}

}  // namespace app
