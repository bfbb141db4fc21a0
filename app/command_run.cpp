// selfdoc run FILE [options] TOKENS...: the headless run on the emulated PC.
#include "app/cli.hpp"
#include "app/commands.hpp"
#include "platform/host/script/command.hpp"

namespace app {

int runCommand(const Arguments& arguments) {
    if (asksForHelp(arguments)) return showHelp(script::RUN_HELP);
    if (arguments.empty()) return usageError("run needs a document file");
    const LoadedDocument loaded = loadCheckedDocument(arguments[0]);
    if (!loaded.ok()) return failWith(loaded.error());
    const Document& document = loaded.value();
    return script::runCommand(document.image, document.recordsOffset, Arguments(arguments.begin() + 1, arguments.end()));
}

}  // namespace app
