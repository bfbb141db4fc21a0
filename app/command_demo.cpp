// selfdoc demo [SWITCH]: the built-in guide, made as `build` makes a document.
#include "app/cli.hpp"
#include "app/command_line.hpp"
#include "app/commands.hpp"
#include "app/demo_document.hpp"
#include "app/terminal_view.hpp"

namespace app {

namespace {

// A std::string, not a plain array, because the shared switch text is joined into the middle.
const std::string HELP = std::string(R"(usage: selfdoc demo [SWITCH]

Shows the built-in guide to selfdoc in this terminal: a document like any
other, made as selfdoc build makes one. F1 there shows the keys, Esc leaves.
SWITCH is the one switch a document takes:
)") + DOCUMENT_SWITCHES + R"(
Options:
  -h, --help  this text
)";

}  // namespace

int demoCommand(const Arguments& arguments) {
    Arguments switches;
    // The command has no options of its own, so the table is empty and the option callback null;
    // readCommandLine adds --help itself. Words are gathered without being judged here.
    const CommandLine line = readCommandLine("demo", arguments, {}, nullptr, [&switches](const std::string& word) -> documentfile::Status {
        switches.push_back(word);
        return {};
    });
    if (line.help) return showHelp(HELP);
    if (!line.usage.ok()) return usageError("demo", line.usage.error());
    const builder::BuildResult built = demoImage();
    if (!built.ok()) return failWith("the built-in demo: " + built.error());
    documentfile::Document document;
    document.image = built.value().image;
    // A built image has its records at the native offset, which a Document must state beside the
    // image.
    document.recordsOffset = layout::NATIVE_RECORDS_OFFSET;
    // The gathered words become a DOS command tail, so "/p" is passed on as " /p".
    return showInTerminal(document, commandTail(switches), "selfdoc demo");
}

}  // namespace app
