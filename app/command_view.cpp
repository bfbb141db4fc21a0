// selfdoc view FILE [SWITCH]: a document, a text, or standard input, shown in the terminal.
#include <cstdio>

#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/terminal_view.hpp"
#include "app/view_source.hpp"

namespace app {

namespace {

const std::string HELP = std::string(R"(usage: selfdoc view FILE [SWITCH]
       COMMAND | selfdoc view - [SWITCH]

Shows FILE in this terminal: a document as running it would (one made by
selfdoc build, a DOS program file of one, or a web page selfdoc wrote), or any
text or Markdown file,
made into a document in memory as selfdoc build would make it, nothing
written. With -, the text comes from standard input and the keys from the
terminal, as with a pager. F1 there shows the keys, Esc leaves. SWITCH is the
one switch a document takes:
)") + DOCUMENT_SWITCHES;

}  // namespace

int viewCommand(const Arguments& arguments) {
    if (asksForHelp(arguments)) return showHelp(HELP);
    if (arguments.empty()) return usageError("view needs a file: a document, a text, or - for standard input");
    // Filled by loadViewable if it has something to tell; an empty note prints nothing.
    std::string note;
    const LoadedDocument viewable = loadViewable(arguments[0], note);
    // Passes the whole diagnostic, not just its text, so that a message that names its own place
    // is printed without "selfdoc: " before it.
    if (!viewable.ok()) return failWith(viewable.failure());
    const bool textOnStandardInput = arguments[0] == "-";
    const std::size_t slash = arguments[0].rfind('/');
    // Only the last part of the path is shown: "docs/guide.txt" becomes "guide.txt", and a path
    // without a slash is used whole. "-" gets a readable name instead.
    const std::string name = textOnStandardInput          ? STANDARD_INPUT_NAME
                             : slash == std::string::npos ? arguments[0]
                                                          : arguments[0].substr(slash + 1);
    const int status = showInTerminal(viewable.value(), commandTail(Arguments(arguments.begin() + 1, arguments.end())),
                                      name, textOnStandardInput);
    // The note waits until showInTerminal has returned, and is printed whatever the status, which
    // is still the view's own.
    if (!note.empty()) std::fprintf(stderr, "selfdoc: %s\n", note.c_str());
    return status;
}

}  // namespace app
