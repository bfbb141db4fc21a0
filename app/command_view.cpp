// selfdoc view FILE [SWITCH]: any document file, shown in the terminal.
#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/terminal_view.hpp"

namespace app {

namespace {

const std::string HELP = std::string(R"(usage: selfdoc view FILE [SWITCH]

Shows the document FILE in this terminal, as running it would: a document made
by selfdoc build, or a DOS program file of one. F1 there shows the keys, Esc
leaves. SWITCH is the one switch a document takes:
)") + DOCUMENT_SWITCHES;

}  // namespace

int viewCommand(const Arguments& arguments) {
    if (asksForHelp(arguments)) return showHelp(HELP);
    if (arguments.empty()) return usageError("view needs a document file");
    Document document;
    if (!loadCheckedDocument(arguments[0], document)) return EXIT_FAILED;
    const std::size_t slash = arguments[0].rfind('/');
    const std::string name = slash == std::string::npos ? arguments[0] : arguments[0].substr(slash + 1);
    return showInTerminal(document, commandTail(Arguments(arguments.begin() + 1, arguments.end())), name);
}

}  // namespace app
