#pragma once
// A whole screen the viewer is to show, kept as a text a person reads: the
// document, the command tail, the display and the key tokens in, then the 25
// rows of characters, the 25 rows of attributes (a letter a cell, the
// letters named in a legend) and the cursor out. tests/screens/cases/ holds
// one case a file:
//
//   # F1 over the second page
//   document: numbered 100        (or: lines, markdown or text, then the
//                                  document's lines or the text, then end)
//   header: pair3=2E              (normal= status= pair1= pair2= pair3=, hex)
//   tail: /s                      (what follows the program's name)
//   display: mono                 (color, mono, cga or mda; default color)
//   keys: PgDn F1                 (selfdoc run's tokens)
//   screen:
//   |80 characters between bars, code page 437 as Unicode|   (25 rows)
//   attrs: a=1B b=4F
//   |80 letters|                                            (25 rows)
//   cursor: 16,0 hidden
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"

namespace screencase {

struct ScreenCase {
    std::string title;                 // the first comment
    std::vector<std::uint8_t> image;   // the document
    script::RunOptions options;
    std::vector<std::string> keys;
    std::vector<std::string> screen;   // 25 rows
    std::map<char, std::uint8_t> legend;
    std::vector<std::string> attrs;    // 25 rows of legend letters
    std::string cursor;                // "ROW,COL shown|hidden"
    std::string error;                 // why the file is no case; empty when it is one
};

ScreenCase readCase(const std::string& text);

// What the run showed, in the case's own form, its legend kept and letters
// added for attributes it lacks: the text to compare, and to paste.
std::string shownAs(const ScreenCase& c, const script::RunResult& r);
std::string expectedAs(const ScreenCase& c);

}  // namespace screencase
