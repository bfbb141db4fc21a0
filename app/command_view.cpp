// selfdoc view FILE [SWITCH]: a document, a text, or standard input, shown in the terminal.
#include <cstdio>

#include "app/builder_arguments.hpp"
#include "app/cli.hpp"
#include "app/command_line.hpp"
#include "app/messages.hpp"
#include "app/commands.hpp"
#include "app/terminal_view.hpp"
#include "app/view_source.hpp"

namespace app {

namespace {

const std::string HELP = std::string(R"(usage: selfdoc view FILE [options] [SWITCH]
       COMMAND | selfdoc view [options] - [SWITCH]

Shows FILE in this terminal: a document as running it would (one made by
selfdoc build, a DOS program file of one, or a web page selfdoc wrote), or any
text or Markdown file, made into a document in memory as selfdoc build would
make it, nothing written. With -, the text comes from standard input and the
keys from the terminal, as with a pager. F1 there shows the keys, Esc leaves.

SWITCH is the one switch a document takes:
)") + DOCUMENT_SWITCHES + R"(
Options, for a text (as selfdoc build takes them):
)" + BUILDER_OPTIONS_HELP + R"(  -h, --help         this text
)";

}  // namespace

// The builder options are gathered before it is known whether FILE is a text or a finished
// document. Only loadViewable tells, so the check that they fit the file has to wait until after
// the load.
int viewCommand(const Arguments& arguments) {
    BuilderArguments builder;
    std::string file;
    Arguments switches;
    CommandLine line = readCommandLine(
        "view", arguments, builderOptions(),
        [&builder](const std::string& name, const std::string& value) { return takeBuilderOption(name, value, builder); },
        [&](const std::string& word) -> documentfile::Status {
            // The file first; what follows is the document's switch.
            (file.empty() ? file : switches.emplace_back()) = word;
            return {};
        });
    if (line.help) return showHelp(HELP);
    if (line.usage.ok() && file.empty()) line.usage = documentfile::refused("needs a file: a document, a text, or - for standard input");
    if (!line.usage.ok()) return usageError("view", line.usage.error());
    const Viewable viewable = loadViewable(file, builder.options);
    if (!viewable.document.ok()) return failWith(viewable.document.failure());
    // A finished document has no text left to read, so an option for reading one is refused here,
    // not silently ignored.
    if (!viewable.madeFromText && !builder.given.empty())
        return usageError("view", builder.given + " tells how to read a text; " + inputName(file) + " is a document already");
    const bool textOnStandardInput = file == STANDARD_STREAM_PATH;
    // The name shown is the part behind the last slash: in docs/notes.txt the slash is at 4 and
    // the name starts at 5, giving notes.txt. A path without a slash is used whole.
    const std::size_t slash = file.rfind('/');
    const std::string name = textOnStandardInput          ? STANDARD_INPUT_NAME
                             : slash == std::string::npos ? file
                                                          : file.substr(slash + 1);
    const int status = showInTerminal(viewable.document.value(), commandTail(switches), name, textOnStandardInput);
    // Told after showInTerminal has returned, so the note comes once the view is over; it leaves
    // the exit status as it was.
    if (!viewable.note.empty()) tell("selfdoc: " + viewable.note);
    return status;
}

}  // namespace app
