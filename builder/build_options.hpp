#pragma once
// What a build may be told: the format and encoding of the text, the header's
// settings, the width rows are wrapped to and the lines F2 and F3 jump to.
// The defaults are what `selfdoc build FILE` does.
#include <cstddef>
#include <string>

#include "documentfile/image_encoder.hpp"
#include "documentfile/result.hpp"

namespace builder {

enum class InputFormat {
    byName,    // by the file name's ending: .md and .markdown are Markdown, anything else text
    text,      // the text as it is, every character a character
    markdown,  // CommonMark with GitHub's tables, rendered for the screen
    raw,       // the author's own bytes: α ß Γ switch the runs, ␀ and U+00A0 mark F2 and F3
};

// Where Markdown shows a link's address.
enum class LinkStyle {
    end,       // the link's text and its number ("site[1]"); the numbered addresses at the document's end
    inline_,   // the link's text and its address after it ("site <https://...>")
    none,      // the link's text alone
};

constexpr std::size_t SCREEN_WIDTH = 80;
constexpr std::size_t NARROWEST = 20;  // a row narrower than this holds too little to read

struct BuildOptions {
    InputFormat format = InputFormat::byName;
    documentfile::ImageHeader header;       // attributes, toggle pairs, copy file name
    bool toggleCodeGiven[3] = {};     // text, Markdown: the author chose the code (--toggle AA:CC)
    std::string encoding;             // an iconv name; empty: UTF-8, UTF-16 by its mark, else Windows-1252
    bool cp437 = false;               // raw: the bytes are code page 437 already
    bool strict = false;              // refuse a character that must be replaced
    std::size_t width = SCREEN_WIDTH; // text, Markdown: the widest row
    bool wrap = true;                 // text: false keeps lines as they are, up to the record limit
    std::string f2Line, f3Line;       // text: the first line that begins with this is marked
    bool keepFirstLines = false;      // text, Markdown: more lines than a document holds keep the first (view)
    LinkStyle links = LinkStyle::end; // Markdown
};

// The format a file name asks for by its ending (builder/input_formats.hpp).
InputFormat formatForName(const std::string& fileName);

// The style --links names: end, inline or none.
bool linkStyleNamed(const std::string& name, LinkStyle& style);

// A row width from NARROWEST to SCREEN_WIDTH, or why not.
documentfile::Status checkWidth(std::size_t width);

}  // namespace builder
