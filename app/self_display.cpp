/*
 * Decides at the start whether the program acts as a viewer or as the tool. It loads its own file,
 * then checks the image, and only an image that passes reaches showInTerminal.
 */
#include "app/self_display.hpp"

#include <cstdio>

#include "app/cli.hpp"
#include "app/document_file.hpp"
#include "app/messages.hpp"
#include "documentfile/image_check.hpp"
#include "app/system/system_files.hpp"
#include "app/terminal_view.hpp"

namespace app {

StartKind startAsViewer(const std::string& programName, const std::vector<std::string>& arguments,
                        int& status) {
    const documentfile::LoadedDocument self = loadDocumentFile(sysfiles::ownFile());
    // Only "unrecognised" means there is no document. Other failures go on to the message below,
    // so a damaged document does not start the tool.
    if (!self.ok() && self.failure().kind == documentfile::Diagnostic::Kind::unrecognised) return StartKind::tool;
    std::string problem = self.error();
    if (self.ok()) {
        const documentfile::Status check = documentfile::checkImage(self.value().image, self.value().recordsOffset);
        problem = check.error();
        if (check.ok()) {
            status = showInTerminal(self.value(), commandTail(arguments), programName);
            return StartKind::viewer;
        }
    }
    tell(programName + ": " + problem);
    status = EXIT_FAILED;
    return StartKind::viewer;
}

}  // namespace app
