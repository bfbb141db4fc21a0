// selfdoc --help
#include <cstdio>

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
  selfdoc html FILE -o OUT.html             a document (ours or a DOS program file) as a web page
  selfdoc demo [SWITCH]                     show the built-in guide to selfdoc
  selfdoc --help                            this text

A document started as ./OUT takes one switch, as its DOS original did:
  /s  draw through standard output   /c  wait for the CGA retrace
  /p  page by page, no commands      /h  print the document without showing it

Build options:
  --normal HH          the text attribute in hex (default 1B, light cyan on blue)
  --status HH          the status line attribute (default 4F, white on red)
  --toggle AA:CC       an attribute run: attribute AA, switched on and off by the
                       byte CC; up to three, in order (default 1E:E0 1F:E1 1C:E2,
                       written in the text as the letters alpha, sharp s, Gamma)
  --copy-name NAME     the file the text copy (Alt-F) writes (default README.TXT;
                       a DOS 8.3 name of at most 10 characters)
  --cp437              the text is code page 437 bytes, not UTF-8
  --dos                OUT is a DOS program (NAME.EXE) for a PC, DOSBox or FreeDOS
  --html               OUT is a web page (OUT.html): one file that shows the
                       document in any browser, offline; its address takes the
                       switch after a #, as in OUT.html#/p

The text is UTF-8: every character is mapped to code page 437; tabs stay (each
shows as 8 blanks); lines end in LF or CR LF and expand to at most 128 bytes.
A line holding a NUL character (or U+2400) belongs to the section that F2 jumps
to, a line holding a no-break space (U+00A0) to the section of F3.
)";

}  // namespace

int helpCommand() {
    std::fputs(USAGE, stdout);
    return 0;
}

}  // namespace app
