// The Markdown format: what each element becomes on the 80-column screen.
// $1, $2 and $3 stand for the toggle codes of headings, of strong text and
// emphasis, and of code.
#include <gtest/gtest.h>

#include "tests/builder/built.hpp"

namespace {

using builttest::Lines;
using builttest::markdown;
using builttest::withWidth;

TEST(Markdown, ParagraphsReflowAndSpansHaveTheirRuns) {
    EXPECT_EQ(markdown("Some *emphasis*, **strong**\nand `code`."),
              (Lines{"Some $2emphasis$2, $2strong$2 and $3code$3."}));
    EXPECT_EQ(markdown("one\n\ntwo\nlines"), (Lines{"one", "", "two lines"}));
    EXPECT_EQ(markdown("hard  \nbreak"), (Lines{"hard", "break"}));
    EXPECT_EQ(markdown("to ~~annoy~~ help"), (Lines{"to [-annoy-] help"}));
    // A code span is one word, unless it is wider than a row: then it breaks at its blanks.
    EXPECT_EQ(markdown("Use `git push --force-with-lease origin main` now, or `short one` then.", withWidth(30)),
              (Lines{"Use $3git push$3", "$3--force-with-lease origin$3", "$3main$3 now, or $3short one$3", "then."}));
    const Lines wrapped = markdown("word " + std::string(20, 'x') + " " + std::string(20, 'y'), withWidth(30));
    EXPECT_EQ(wrapped, (Lines{"word " + std::string(20, 'x'), std::string(20, 'y')}));
}

TEST(Markdown, HeadingsInTheirRunUnderlinedAtLevelsOneAndTwo) {
    // Title and underline each open and close their own run, and a blank row follows though the
    // source has none.
    EXPECT_EQ(markdown("# Title\ntext"), (Lines{"$1Title$1", "$1\xCD\xCD\xCD\xCD\xCD$1", "", "text"}));
    EXPECT_EQ(markdown("Sub\n---"), (Lines{"$1Sub$1", "$1\xC4\xC4\xC4$1"}));
    // Level three has no underline, and emphasis inside a heading adds no codes of its own.
    EXPECT_EQ(markdown("### Small *one*"), (Lines{"$1Small one$1"}));
}

TEST(Markdown, ListsHangTheirItemsAndNest) {
    // The change from "1." to "2)" starts a new list, hence the blank row between them.
    EXPECT_EQ(markdown("- one\n- two\n  - inner\n\n1. first\n2) no\n\n3) third"),
              (Lines{"\xFE one", "\xFE two", "  \xF9 inner", "", "1. first", "", "2) no", "", "3) third"}));
    EXPECT_EQ(markdown("- item with words enough to wrap", withWidth(20)),
              (Lines{"\xFE item with words", "  enough to wrap"}));
    EXPECT_EQ(markdown("- a\n\n- b"), (Lines{"\xFE a", "", "\xFE b"}));  // a loose list keeps its blank rows
    // The box takes the bullet's place.
    EXPECT_EQ(markdown("- [ ] to do\n- [x] done"), (Lines{"[ ] to do", "[x] done"}));
    // The numbers are not padded to line up, and the continued line reflows into its item: 19
    // columns of 20.
    EXPECT_EQ(markdown("9. nine\n10. ten words\n    go on", withWidth(20)), (Lines{"9. nine", "10. ten words go on"}));
}

TEST(Markdown, QuotesHaveABar) {
    // The bar runs on through the quote's empty row.
    EXPECT_EQ(markdown("> quoted words\n>\n> > inner"), (Lines{"\xB3 quoted words", "\xB3", "\xB3 \xB3 inner"}));
}

TEST(Markdown, CodeBlocksKeepTheirColumns) {
    EXPECT_EQ(markdown("```\nif (x)\n    y;\n\nz\n```"),
              (Lines{"  $3if (x)$3", "  $3    y;$3", "", "  $3z$3"}));
    EXPECT_EQ(markdown("    a\tb"), (Lines{"  $3a       b$3"}));
}

// A code line too wide for the row goes on over rows that end in a mark at
// the row's last column (here 24, with the code's two toggle codes): broken
// after a blank in the row's second half, else cut; the rest under the line's
// own indent and two more.
TEST(Markdown, CodeLinesTooWideFoldWithAMarkAtTheRowsEnd) {
    const struct {
        std::string line;
        Lines shown;
    } cases[] = {
        {"if (ready) launch(alpha, beta);",
         {"  $3if (ready) $3        \xAF", "    $3launch(alpha, $3   \xAF", "    $3beta);$3"}},
        {std::string(38, 'c'),
         {"  $3" + std::string(19, 'c') + "$3\xAF", "    $3" + std::string(17, 'c') + "$3\xAF", "    $3cc$3"}},
        {"    x = f(y) + g(z) + h(w);", {"  $3    x = f(y) + $3    \xAF", "        $3g(z) + h(w);$3"}},
        {"a" + std::string(16, ' ') + "b" + std::string(10, ' ') + "c",
         {"  $3a" + std::string(16, ' ') + "$3  \xAF", "    $3b" + std::string(10, ' ') + "c$3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(markdown("```\n" + c.line + "\n```", withWidth(24)), c.shown) << c.line;
    // A line of more rows than a document holds is folded row by row, each in a row's time.
    EXPECT_EQ(builttest::build("```\n" + std::string(1'400'000, 'x') + "\n```", withWidth(20), "t.md").result.error(),
              "t.md makes more than 65535 lines; a document holds at most 65535");
}

TEST(Markdown, TablesAreBoxedWhenTheyFitAndBlocksWhenNot) {
    const std::string table = "| Name | Size |\n|---|--:|\n| a | 1 |\n| bb | 22 |\n";
    EXPECT_EQ(markdown(table), (Lines{
                                   "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
                                   "\xB3 $2Name$2 \xB3 $2Size$2 \xB3",
                                   "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xB4",
                                   "\xB3 a    \xB3    1 \xB3",
                                   "\xB3 bb   \xB3   22 \xB3",
                                   "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
                               }));
    EXPECT_EQ(markdown("| Name | Text |\n|---|---|\n| a | " + std::string(30, 'x') + " yy |", withWidth(24)),
              (Lines{"$2Name$2: a", "$2Text$2:", "      " + std::string(18, 'x'), "      " + std::string(12, 'x') + " yy"}));
    EXPECT_EQ(markdown(table + "| ccc | 4444444444444444 |", withWidth(20)),  // a word too wide: records
              (Lines{"$2Name$2: a", "$2Size$2: 1", "", "$2Name$2: bb", "$2Size$2: 22", "", "$2Name$2: ccc",
                     "$2Size$2:", "      44444444444444", "      44"}));
}

// Nothing of a document may be wider than the row: a header too long for a
// label, containers nested past half a row.
TEST(Markdown, LongLabelsAndDeepNestingStayWithinTheWidth) {
    const std::string header(70, 'h');
    // The label is cut at 38 because its two codes fill the row to 40; the other 32 follow,
    // indented by two.
    EXPECT_EQ(markdown("| " + header + " | b |\n|---|---|\n| 1 | 2 |", withWidth(40)),
              (Lines{"$2" + std::string(38, 'h') + "$2", "  $2" + std::string(32, 'h') + "$2: 1", "$2b$2: 2"}));
    std::string deep;
    for (int i = 0; i < 60; ++i) deep += "> ";
    const Lines quoted = markdown(deep + "text\n\n" + deep + "---", withWidth(40));
    ASSERT_FALSE(quoted.empty());
    for (const std::string& line : quoted) EXPECT_LE(line.size(), 40u) << line;
    std::string bars;
    // Ten bars of two columns take 20, half of the width, and leave the other half to the text.
    for (int i = 0; i < 10; ++i) bars += "\xB3 ";  // the innermost ten of sixty
    EXPECT_EQ(quoted.front(), bars + "text");
}

TEST(Markdown, LinksImagesRulesEntitiesAndHtml) {
    EXPECT_EQ(markdown("See [the site](https://example.org/) or <https://x.org> and [up](#top)."),
              (Lines{"See the site[1] or https://x.org and up.", "", "$1Links$1", "$1\xC4\xC4\xC4\xC4\xC4$1", "",
                     "[1] https://example.org/"}));
    EXPECT_EQ(markdown("[![build](b.svg)](https://ci) ![logo](l.png)"),
              (Lines{"[build][1] [logo]", "", "$1Links$1", "$1\xC4\xC4\xC4\xC4\xC4$1", "", "[1] https://ci"}));
    EXPECT_EQ(markdown("a\n\n***\n\nb", withWidth(20)), (Lines{"a", "", std::string(20, '\xC4'), "", "b"}));
    EXPECT_EQ(markdown("&amp; &lt;&gt; &copy; &#233; &#x41;"), (Lines{"& <> (C) \x82 A"}));
    EXPECT_EQ(markdown("x <b>bold</b> <span>y</span><br>z"), (Lines{"x $2bold$2 y", "z"}));
    EXPECT_EQ(markdown("one\n<br>\ntwo"), (Lines{"one", "two"}));  // the line end after <br> is no blank
    EXPECT_EQ(markdown("<p align=\"center\">\n  <img src=\"l.png\" alt=\"The &amp; Logo\">\n  <h1>Name</h1>\n</p>"),
              (Lines{"[The & Logo]", "", "$1Name$1"}));
    // alt="" marks an image that stands for no text; without alt, its file's name stands in.
    EXPECT_EQ(markdown("<p><img src=\"a/1.png\" alt=\"\"> Ann <img src=\"b/2.png\"></p>"), (Lines{"Ann [2.png]"}));
    // What a browser never shows does not show here either, closed in any case or not at all.
    EXPECT_EQ(markdown("<script>\nvar a = 1 < 2;\n</script>\n\nafter"), (Lines{"after"}));
    EXPECT_EQ(markdown("<style type=\"text/css\">\nh1 { color: red }\n</STYLE>\n\ntext"), (Lines{"text"}));
    EXPECT_EQ(markdown("<div>\nshown <template>kept back</template> too\n</div>"), (Lines{"shown too"}));
    EXPECT_EQ(markdown("<script>\nnever closed"), (Lines{""}));
}

// An HTML table is a grid as a Markdown table is: <th> cells of its first row
// are its header; a cell's breaks are blanks; a table whose cells hold
// Markdown after a blank line leaves that text as it was.
TEST(Markdown, HtmlTablesAreGrids) {
    const struct {
        const char* source;
        Lines shown;
    } cases[] = {
        {"<table>\n<tr><th>Name</th><th>Size</th></tr>\n<tr><td>alpha</td><td>1 KB</td></tr>\n</table>",
         {"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3 $2Name$2  \xB3 $2Size$2 \xB3",
          "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xB4", "\xB3 alpha \xB3 1 KB \xB3",
          "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}},
        {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>",
         {"\xDA\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xBF", "\xB3 a \xB3 b \xB3", "\xB3 c \xB3   \xB3",
          "\xC0\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xD9"}},
        {"<table><tr><td>one<br>two</td><td><img alt=\"logo\" src=\"l.png\"> <b>x</b></td></tr></table>",
         {"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
          "\xB3 one two \xB3 [logo] $2x$2 \xB3",
          "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}},
        {"<table>\n<tr>\n<td>\n\n**bold** text\n\n</td>\n</tr>\n</table>", {"$2bold$2 text"}},
    };
    for (const auto& c : cases) EXPECT_EQ(markdown(c.source), c.shown) << c.source;
}

TEST(Markdown, CommentsMarkTheBlockThatFollows) {
    // The mark ends the first row of the next block, after the closing code, so a heading carries
    // it above its underline. The comment itself leaves no row.
    EXPECT_EQ(markdown("intro\n\n<!-- F2 -->\n## Part two\n\ntext\n\n<!--F3-->\n\n- last"),
              (Lines{"intro", "", "$1Part two$1{F2}", "$1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4$1", "", "text", "",
                     "\xFE last{F3}"}));
    EXPECT_EQ(markdown("<!-- just a comment -->\n\ntext"), (Lines{"text"}));
    // The mark counts towards the width, so the rule gives up one glyph: 19 + 1 = 20.
    EXPECT_EQ(markdown("<!-- F3 -->\n***", withWidth(20)), (Lines{std::string(19, '\xC4') + "{F3}"}));
}

// The glyphs the renderer adds go through standard output unharmed: none is
// a byte the DOS console acts on.
TEST(Markdown, AddedGlyphsAreSafeThroughStandardOutput) {
    // The 100 characters are there to force a cut, so that the continuation mark is among the
    // glyphs checked.
    const Lines lines = markdown("# T\n\n- a\n  - b\n\n> q\n\n```\n" + std::string(100, 'x') +
                                 "\n```\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n---\n\n1. x\n- [ ] y\n");
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        for (const char c : std::string("\x07\x08\x09\x0A\x0D", 5)) EXPECT_EQ(line.find(c), std::string::npos) << line;
}

TEST(Markdown, FormatByFileName) {
    // Image sizes stand in for the format: read as Markdown, "# x" gains an underline row.
    const auto rendered = [](const std::string& name) {
        const std::string text = "# x";
        const builder::BuildResult built =
            builder::buildDocument({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, name);
        return built.ok() ? built.value().image.size() : 0;
    };
    EXPECT_EQ(rendered("README.md"), rendered("notes.markdown"));
    EXPECT_EQ(rendered("README.MD"), rendered("a.md"));
    EXPECT_NE(rendered("README.md"), rendered("README.txt"));
    EXPECT_EQ(builder::formatForName("x.md"), builder::InputFormat::markdown);
    // The whole extension must match, and a bare "md" has none.
    EXPECT_EQ(builder::formatForName("x.mdx"), builder::InputFormat::text);
    EXPECT_EQ(builder::formatForName("md"), builder::InputFormat::text);
}

}  // namespace
