// selfdoc view FILE [SWITCH]: any document file, shown in the terminal.
#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/terminal_view.hpp"

namespace app {

int viewCommand(const Arguments& arguments) {
    if (arguments.empty()) return usageError("view needs a document file");
    const LoadedDocument loaded = loadCheckedDocument(arguments[0]);
    if (!loaded.ok()) return failWith(loaded.error());
    const Document& document = loaded.value();
    return showInTerminal(document, commandTail(Arguments(arguments.begin() + 1, arguments.end())));
}

}  // namespace app
