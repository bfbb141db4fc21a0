// selfdoc --help
#include "app/cli.hpp"
#include "app/commands.hpp"

namespace app {

namespace {

// Joined once before main runs. DOCUMENT_SWITCHES is a constant expression, so it is ready by then
// whatever order the files are initialised in. The list of commands is written by hand and must be
// kept in step with the commands themselves.
const std::string USAGE = std::string(R"(selfdoc: self-displaying text documents.

A document made by selfdoc is one executable file: run it and it shows its
text on an 80 x 25 PC text screen in the terminal. Press F1 there for the keys.

Usage:
  selfdoc build TEXTFILE -o OUT [options]  make the document OUT of a text
  selfdoc view FILE [options] [SWITCH]     show a document or any text
  selfdoc text [--copy] FILE               its text, on standard output
  selfdoc info FILE                        its header fields and checks
  selfdoc run FILE [options] TOKEN...      a headless run with a key script
  selfdoc html FILE -o OUT.html            a document as a web page
  selfdoc demo [SWITCH]                    show the built-in guide to selfdoc
  selfdoc --help                           this text
  selfdoc --version                        the version of selfdoc
  selfdoc COMMAND --help                   the options of one command

A FILE or TEXTFILE of - is standard input (a pipe), and -o - standard output.
Options may stand before or after the files, as --width 60 or --width=60 (a
letter's value may also be joined to it); -- ends them, so that a file whose
name begins with - can follow.

A document started as ./OUT takes one switch, as its DOS original did:
)") + DOCUMENT_SWITCHES;

}  // namespace

// The build options come from the function that "build --help" uses too, so a change to them shows
// in both places. The leading line break sets their heading apart from the switches above it.
int helpCommand() { return showHelp(USAGE + "\nBuild options:\n" + buildOptionsHelp()); }

}  // namespace app
