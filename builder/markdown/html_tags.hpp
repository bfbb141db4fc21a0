#pragma once
// Raw HTML in Markdown: the tags are left out and the text between them kept.
// What a tag still means on the screen is told by its kind: a break in the
// flow of text, a colour run, an image's alternative text, or the comment
// that marks a section for F2 or F3.
#include <cstdint>
#include <string>
#include <string_view>

namespace builder::markdown {

enum class TagKind {
    ignored,    // <span>, <a>, <!-- comment -->, ...: nothing shows
    lineBreak,  // <br>
    block,      // <p>, <div>, <li>, <tr>, ...: the text before and after are apart
    heading,    // <h1> to <h6>
    strong,     // <b>, <strong>, <em>, <i>
    code,       // <code>, <kbd>, <tt>
    table,      // <table>: its rows and cells laid out as a grid
    row,        // <tr>
    cell,       // <td>, <th>
    image,      // <img alt="...">
    link,       // <a href="...">
    mark,       // <!-- F2 --> or <!-- F3 -->
    hidden,     // <script>, <style>, <template>: what they hold does not show either
};

struct HtmlTag {
    TagKind kind = TagKind::ignored;
    bool closing = false;
    bool header = false;     // a <th>
    std::uint8_t marks = 0;  // SectionMark bits of a mark
    std::string alt;         // an image's alternative text, entities as written
    bool decorative = false; // alt="": an image that stands for no text
    std::string src;         // an image's address
    std::string href;        // a link's address, entities as written
};

// `tag` is the whole tag, from "<" to ">".
HtmlTag parseTag(std::string_view tag);

// Where what a hidden tag holds ends: just past its closing tag, which may
// be written in any case, from `at` (just past the opening tag `opening`), or
// the end of `html` when it is not closed.
std::size_t hiddenContentEnd(std::string_view html, std::size_t at, std::string_view opening);

// The length of the tag or comment at html[at] (which holds "<"), or 0 when
// no tag begins there.
std::size_t tagLength(std::string_view html, std::size_t at);

}  // namespace builder::markdown
