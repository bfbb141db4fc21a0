// What GitHub adds to Markdown, as its pages show it: alerts, emoji
// shortcodes, front matter, struck-out text, "\|" in a table's cells, HTML
// comments. $1, $2 and $3 stand for the toggle codes of headings, of strong
// text and of code.
#include <gtest/gtest.h>

#include "tests/builder/built.hpp"

namespace {

using builttest::Lines;
using builttest::markdown;
using builttest::withWidth;

// The marker counts only when it stands alone on the first line of its quote, in capitals or not;
// after other text, or with words behind it, it stays as text. A blank quoted line between title
// and text is dropped, as in the IMPORTANT case, and two alerts with a blank line between them
// stay two quotes.
TEST(GitHubMarkdown, AlertsAreQuotesUnderTheirTitle) {
    const struct {
        const char* source;
        Lines shown;
    } cases[] = {
        {"> [!NOTE]\n> Useful *info*.", {"\xB3 $2Note$2", "\xB3 Useful $2info$2."}},
        {"> [!tip]\n> Try it.", {"\xB3 $2Tip$2", "\xB3 Try it."}},
        {"> [!IMPORTANT]\n>\n> Read this.", {"\xB3 $2Important$2", "\xB3 Read this."}},
        {"> [!WARNING]\n> a\n\n> [!CAUTION]\n> b", {"\xB3 $2Warning$2", "\xB3 a", "", "\xB3 $2Caution$2", "\xB3 b"}},
        {"> [!NOTE] not alone on its line", {"\xB3 [!NOTE] not alone on its line"}},
        {"> text\n>\n> [!NOTE]\n> later", {"\xB3 text", "\xB3", "\xB3 [!NOTE] later"}},
    };
    for (const auto& c : cases) EXPECT_EQ(markdown(c.source), c.shown) << c.source;
}

TEST(GitHubMarkdown, ShortcodesAreTheirEmoji) {
    // A shortcode whose emoji has a sign in code page 437 becomes that sign, as :x: becomes x;
    // :tada: has none and stays as typed, and so do :nope: and the :30: inside a time.
    EXPECT_EQ(markdown("Done :white_check_mark: :heavy_check_mark: failed :x: :warning: :tada: at 10:30:00 :nope:"),
              (Lines{"Done \xFB \xFB failed x ! :tada: at 10:30:00 :nope:"}));
    EXPECT_EQ(markdown("`:x:` and\n\n    :x:"), (Lines{"$3:x:$3 and", "", "  $3:x:$3"}));  // code keeps them
    // The cell is padded by what it shows, not by its source: x takes one column, and five blanks
    // fill it to the six of Status.
    EXPECT_EQ(markdown("| Status |\n|---|\n| :x: |"),
              (Lines{"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3 $2Status$2 \xB3",
                     "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4", "\xB3 x      \xB3",
                     "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}));
}

TEST(GitHubMarkdown, SparklesBeforeAHeadingOrItemAreNoBullet) {
    // The rule is as long as the heading's shown text: 10 for :sparkles:, 1 for the blank and 8
    // for Features make 19.
    EXPECT_EQ(markdown("## ✨ Features\n\n- ✨ fast"),
              (Lines{"$1:sparkles: Features$1", "$1" + std::string(19, '\xC4') + "$1", "", "\xFE :sparkles: fast"}));
}

TEST(GitHubMarkdown, FrontMatterIsATableOfItsKeys) {
    // The comment and the blank line give no column, the quotes around Tool go, and the list under
    // tags is joined with commas into one cell.
    EXPECT_EQ(markdown("---\n# the site's page\n\ntitle: \"Tool\"\ntags:\n  - cli\n  - docs\n---\n# Tool"),
              (Lines{"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
                     "\xB3 $2title$2 \xB3 $2tags$2      \xB3",
                     "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4",
                     "\xB3 Tool  \xB3 cli, docs \xB3",
                     "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9", "",
                     "$1Tool$1", "$1\xCD\xCD\xCD\xCD$1"}));
    // A rule the text begins with is no front matter: its first line is no key.
    EXPECT_EQ(markdown("---\nText\n---", withWidth(20)), (Lines{std::string(20, '\xC4'), "", "$1Text$1", "$1\xC4\xC4\xC4\xC4$1"}));
}

TEST(GitHubMarkdown, StruckOutTextAndEscapedBarsInCells) {
    EXPECT_EQ(markdown("to ~~annoy~~ help"), (Lines{"to [-annoy-] help"}));
    EXPECT_EQ(markdown("| Run | Or |\n|---|---|\n| `curl x \\| sh` | a\\|b |"),
              (Lines{"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xBF",
                     "\xB3 $2Run$2         \xB3 $2Or$2  \xB3",
                     "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xB4",
                     "\xB3 $3curl x | sh$3 \xB3 a|b \xB3",
                     "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xD9"}));
    // In a code span outside a table the backslash is part of the text, so it may be taken out
    // only within table cells.
    EXPECT_EQ(markdown("outside a table `a \\| b`"), (Lines{"outside a table $3a \\| b$3"}));
}

// The blanks on both sides of a comment shrink to one, so x and y stay one blank apart. An opening
// that is never closed stays as text; otherwise everything after it would be lost.
TEST(GitHubMarkdown, CommentsNeverShow) {
    const struct {
        const char* source;
        Lines shown;
    } cases[] = {
        {"x <!-- a\nb --> y <!-- c --> z", {"x y z"}},
        {"text <!-- a\n\nb --> after", {"text", "", "after"}},  // md4c leaves these as text: a blank line is inside
        {"- item <!-- a\n  b --> y", {"\xFE item y"}},
        {"end <!-- never closed", {"end <!-- never closed"}},
    };
    for (const auto& c : cases) EXPECT_EQ(markdown(c.source), c.shown) << c.source;
}

// GitHub takes one dash a column for a table's delimiter row; code keeps such
// lines as they are, and a place reported after the row is still its own.
TEST(GitHubMarkdown, DelimiterRowsOfOneDashMakeATable) {
    // The last row of dashes is data: only the row right under the header sets the columns, here
    // the second aligned right by its colon.
    EXPECT_EQ(markdown("| a | bb |\n|-|-:|\n| c | d |\n| - | - |"),
              (Lines{"\xDA\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xBF", "\xB3 $2a$2 \xB3 $2bb$2 \xB3",
                     "\xC3\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xB4", "\xB3 c \xB3  d \xB3", "\xB3 - \xB3  - \xB3",
                     "\xC0\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xD9"}));
    EXPECT_EQ(markdown("```\n| a |\n|-|\n```"), (Lines{"  $3| a |$3", "  $3|-|$3"}));
    const auto built = builttest::build("| a |\n|:-|\n| \xE2\x98\x83 |\n", {}, "t.md");
    ASSERT_TRUE(built.result.ok());
    ASSERT_EQ(built.result.value().notes.size(), 2u);
    EXPECT_EQ(built.result.value().notes[1].substr(0, 9), "t.md:3:3:");
}

TEST(GitHubMarkdown, ADocumentWithoutTextSaysSo) {
    // A text of comments alone still builds; the caller learns of it from the note, not from an
    // error.
    const builttest::Built built = builttest::build("<!-- only a comment -->\n\n<!-- and another -->\n", {}, "t.md");
    ASSERT_TRUE(built.result.ok());
    EXPECT_EQ(built.result.value().notes, (Lines{"t.md: there is no text to show; the document is empty"}));
    EXPECT_TRUE(builttest::build("# x\n", {}, "t.md").result.value().notes.empty());
}

}  // namespace
