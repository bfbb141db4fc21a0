// selfdoc --help
#include "app/cli.hpp"
#include "app/commands.hpp"

namespace app {

namespace {

// Ends with the switches shared with the view and demo help, so a change to DOCUMENT_SWITCHES
// shows in all three. The list of commands above it is plain text and has to be kept in step with
// the commands by hand.
const std::string USAGE = std::string(R"(selfdoc: self-displaying text documents.

A document made by selfdoc is one executable file: run it and it shows its
text on an 80 x 25 PC text screen in the terminal. Press F1 there for the keys.

Usage:
  selfdoc build TEXTFILE -o OUT [options]   make the document OUT from a text file
  selfdoc view FILE|- [SWITCH]              show a document or any text; - is standard input
  selfdoc text [--copy] FILE                its text, on standard output
  selfdoc info FILE                         its header fields and checks
  selfdoc run FILE [options] TOKENS...      a headless run with a key script, as JSON
  selfdoc html FILE -o OUT.html             a document (of any form, a page too) as a web page
  selfdoc demo [SWITCH]                     show the built-in guide to selfdoc
  selfdoc --help                            this text
  selfdoc --version                         the version of selfdoc
  selfdoc COMMAND --help                    the options of one command

A FILE or TEXTFILE of - is standard input (a pipe), and -o - standard output.

A document started as ./OUT takes one switch, as its DOS original did:
)") + DOCUMENT_SWITCHES;

}  // namespace

// The build options are joined at the time of the call and come from the same function that `build
// --help` uses, so the two texts cannot drift apart.
int helpCommand() { return showHelp(USAGE + "\nBuild options:\n" + buildOptionsHelp()); }

}  // namespace app
