// selfdoc view FILE [SWITCH]: any document file, shown in the terminal.
#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/terminal_view.hpp"

namespace app {

int viewCommand(const Arguments& arguments) {
    if (arguments.empty()) return usageError("view needs a document file");
    Document document;
    if (!loadCheckedDocument(arguments[0], document)) return EXIT_FAILED;
    return showInTerminal(document, commandTail(Arguments(arguments.begin() + 1, arguments.end())));
}

}  // namespace app
