#pragma once
// The Markdown renderer: md4c's callbacks in, rows for the 80-column screen
// out. Blocks nest as containers (quotes, list items) that give each row its
// prefix; inline text gathers into cells coloured by the spans around it and
// is wrapped as a whole when its block ends.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <md4c.h>

#include "builder/build_options.hpp"
#include "builder/cell_writer.hpp"
#include "builder/markdown/delimiter_rows.hpp"
#include "builder/markdown/github_markdown.hpp"
#include "builder/markdown/table_layout.hpp"

namespace builder::markdown {

class Renderer {
public:
    // `parsed` is the text md4c reads, `source` the text as the file holds it.
    Renderer(std::string_view source, const ParsedText& parsed, std::size_t width, LinkStyle links, CellWriter& writer,
             Rows& rows);

    void enterBlock(MD_BLOCKTYPE type, const void* detail);
    void leaveBlock(MD_BLOCKTYPE type, const void* detail);
    void enterSpan(MD_SPANTYPE type, const void* detail);
    void leaveSpan(MD_SPANTYPE type);
    void text(MD_TEXTTYPE type, std::string_view text);

    // The front matter a page begins with, as a table of its keys over their
    // values; called before the rest of the text is parsed.
    void frontMatter(const FrontMatter& matter);

    // The end of the document: the addresses of its links, numbered.
    void finish();

private:
    struct Container {
        Cells marker;        // the first row of the container: a bullet, a number, a bar
        Cells continuation;  // every other row
        bool markerShown = false;
    };
    struct List {
        bool ordered = false;
        bool tight = false;
        unsigned number = 1;
        char delimiter = '.';
    };
    struct Link {
        std::string href;
        std::size_t hrefOffset = 0;
        std::size_t textStart = 0;  // where the link's text begins in inline_
        bool html = false;          // an <a href>, which its </a> ends
    };
    struct Address {
        std::string href;
        std::size_t offset = 0;  // in the source
    };

    // Rows and their prefixes.
    Cells fitted(Cells prefix) const;
    Cells firstPrefix();
    Cells nextPrefix() const;
    void separate();
    void emitWrapped(const Cells& text);
    void emitRow(Cells cells);
    void flushInline();
    bool inTightList() const;
    void endLeaf();

    // Blocks.
    void enterItem(const MD_BLOCK_LI_DETAIL& detail);
    void emitHeading();
    void emitCode();
    std::size_t foldIndent(const Cells& line, std::size_t prefix) const;
    void emitRule();
    void renderHtmlBlock();
    bool addTableTag(const struct HtmlTag& tag);
    void endHtmlCell();
    void layOutHtmlTable();

    // Inline text.
    Run currentRun() const;
    void addText(std::string_view text, std::size_t offset);
    void addTag(std::string_view tag);
    void addHtmlText(std::string_view text, std::size_t blockAt);
    void addHtmlAttribute(const std::string& value, std::size_t offset);
    void enterLink(const MD_SPAN_A_DETAIL& detail);
    void leaveLink();
    void addHtmlLink(const struct HtmlTag& tag, std::size_t offset);
    void endHtmlLinks();
    void startBadges();
    void addLinkAddress(const Link& link);
    void addLinkNumber(const Link& link);
    void enterImage(const MD_SPAN_IMG_DETAIL& detail);
    void addHtmlImage(const struct HtmlTag& tag, std::size_t offset);
    void leaveImage();
    void noteProse(std::string_view text);
    void keepBadgesShort();
    void emitAddresses();
    void addProse(std::string_view text, std::size_t offset);
    void dropBlanksAfterComment(std::string_view& text, std::size_t& offset) const;
    void addWithShortcodes(std::string_view text, std::size_t offset);
    void addCode(std::string_view text, std::size_t offset);
    void breakLongCode();
    void emitAlertTitle();
    std::size_t offsetOf(const char* text) const;  // in the source, of a place in the parsed text

    std::string_view source_;
    const ParsedText& parsed_;
    std::size_t width_;
    LinkStyle linkStyle_;
    CellWriter& writer_;
    Rows& rows_;

    std::vector<Container> containers_;
    std::vector<List> lists_;
    std::vector<Link> links_;         // the links open around the text
    std::vector<Address> addresses_;  // the document's link addresses, in the order of their numbers
    std::unordered_map<std::string, std::size_t> numbers_;  // each address's place in addresses_
    // The images of the paragraph being read and what else it holds: a
    // paragraph of nothing but images inside links, before the second
    // heading, is a row of badges.
    struct Badges {
        bool possible = true;         // no heading of level 2 or more yet
        bool prose = false;           // text of the paragraph outside a linked image
        Cells shown;                  // the paragraph's images, as they show
        std::size_t addressesBefore = 0;
    } badges_;
    int image_ = 0;                   // images open around the text
    std::size_t imageStart_ = 0;      // where the image's text begins in inline_
    std::string imageSource_;
    Cells inline_;                // the inline text of the block being read
    bool pendingBlank_ = false;   // a blank row goes before the next block
    std::uint8_t pendingMarks_ = 0;
    unsigned heading_ = 0;        // level of the heading being read
    int strong_ = 0, code_ = 0;   // spans (and HTML tags) open around the text
    std::size_t codeStart_ = 0;   // where the code span being read begins in inline_
    int htmlHeading_ = 0, htmlStrong_ = 0, htmlCode_ = 0;  // HTML tags open
    bool linkAddress_ = false;    // the address after a link's text: body colour
    bool inCodeBlock_ = false, inHtmlBlock_ = false, inTableHead_ = false, inTableCell_ = false;
    bool quoteOpened_ = false;    // no block yet in the quote just opened
    bool alertPossible_ = false;  // the paragraph is the first of a quote: it may begin with an alert's marker
    std::size_t firstLineEnd_ = 0;  // in inline_, where the paragraph's first line ended
    bool inComment_ = false;      // an HTML comment in the text, which md4c left as text, is open
    bool afterComment_ = false;   // a comment ended just now: the blanks on either side of it are one
    struct Piece {
        std::size_t at;      // in block_
        std::size_t source;  // in the source
    };
    std::string block_;           // the text of a code or HTML block
    std::vector<Piece> pieces_;   // where each piece of block_ came from
    std::size_t sourceOf(std::size_t at) const;
    Table table_;
    // An HTML table being read, laid out as a Markdown table is.
    struct HtmlTable {
        int depth = 0;        // tables open, one inside a cell counting too
        bool inCell = false;
        bool headerCell = false;  // a <th>: strong, as a Markdown table's header
        Table table;
    } htmlTable_;
};

}  // namespace builder::markdown
