// selfdoc run FILE [options] TOKENS...: the headless run on the emulated PC.
#include "app/cli.hpp"
#include "app/commands.hpp"

#if __has_include("platform/host/script/command.hpp")
#include "platform/host/script/command.hpp"
#define SELFDOC_HAS_SCRIPT_COMMAND 1
#endif

namespace app {

int runCommand(const Arguments& arguments) {
    if (arguments.empty()) return usageError("run needs a document file");
    Document document;
    if (!loadCheckedDocument(arguments[0], document)) return EXIT_FAILED;
#ifdef SELFDOC_HAS_SCRIPT_COMMAND
    return script::runCommand(document.image, document.recordsOffset,
                              std::vector<std::string>(arguments.begin() + 1, arguments.end()));
#else
    return failWith("this build has no headless run");
#endif
}

}  // namespace app
