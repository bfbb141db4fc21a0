// selfdoc --help
#include <cstdio>

#include "app/builder_arguments.hpp"
#include "app/commands.hpp"

namespace app {

namespace {

constexpr const char* USAGE = R"(selfdoc: self-displaying text documents.

A document made by selfdoc is one executable file: run it and it shows its
text on an 80 x 25 PC text screen in the terminal. Press F1 there for the keys.

Usage:
  selfdoc build TEXTFILE -o OUT [options]   make the document OUT from a text file
  selfdoc view FILE [SWITCH]                show a document (ours or a DOS program file)
  selfdoc text FILE                         its plain text, on standard output
  selfdoc info FILE                         its header fields and checks
  selfdoc run FILE [options] TOKENS...      a headless run with a key script, as JSON
  selfdoc demo [SWITCH]                     show the built-in guide to selfdoc
  selfdoc --help                            this text

A document started as ./OUT takes one switch, as its DOS original did:
  /s  draw through standard output   /c  wait for the CGA retrace
  /p  page by page, no commands      /h  print the document without showing it

Build options:
  --dos              OUT is a DOS program (NAME.EXE) for a PC, DOSBox or FreeDOS
)";

constexpr const char* FORMATS = R"(
A text is read as UTF-8 (or UTF-16 with its mark, or else Windows-1252) and
stored in code page 437; a character it lacks is transliterated (© to (C)) and
the build says which. Lines wider than 80 columns are wrapped at word
boundaries, keeping their indentation.
)";

}  // namespace

int helpCommand() {
    std::fputs(USAGE, stdout);
    std::fputs(BUILDER_OPTIONS_HELP, stdout);
    std::fputs(FORMATS, stdout);
    return 0;
}

}  // namespace app
