// What the builder does with texts at and past its bounds: far too many
// rows, runs of blanks wider than a row, rows wider than the screen under
// --no-wrap, and code page 437 in every format.
#include <gtest/gtest.h>

#include "tests/builder/built.hpp"

namespace {

using builttest::build;
using builttest::Lines;
using builttest::lines;
using builttest::markdown;
using builttest::withWidth;

const std::string TOO_MANY = " makes more than 65535 lines; a document holds at most 65535";

// The rows are counted as they are made: a text far past the limit is
// refused there, not after all its rows are made (70000 here, 3 million for
// a text 45 times as long).
TEST(Bounds, ATextFarTooLongIsRefusedAtTheLimit) {
    const std::string line(1'400'000, 'x');
    EXPECT_EQ(build(line, withWidth(20)).result.error(), "t.txt" + TOO_MANY);
    EXPECT_EQ(build("# Long\n\n" + line, withWidth(20), "t.md").result.error(), "t.md" + TOO_MANY);
    std::string words;
    for (int i = 0; i < 70'000; ++i) words += "- item\n";
    EXPECT_EQ(build(words, {}, "t.md").result.error(), "t.md" + TOO_MANY);

    // For view: the first lines, and the note that there were more.
    builder::BuildOptions view = withWidth(20);
    view.keepFirstLines = true;
    const builttest::Built first = build(line, view);
    ASSERT_TRUE(first.result.ok());
    EXPECT_TRUE(first.result.value().firstLinesOnly);
    ASSERT_EQ(first.lines.size(), 65535u);
    EXPECT_EQ(first.lines.back(), std::string(20, 'x'));
    EXPECT_FALSE(build(std::string(65535, '\n'), view).result.value().firstLinesOnly);
}

// md4c lays out all the blocks of a text before it hands over the first:
// Markdown larger than a document is made from is refused before it is parsed.
TEST(Bounds, MarkdownLargerThanADocumentIsMadeFromIsRefusedUnparsed) {
    std::string items;
    for (int i = 0; i < 1'500'000; ++i) items += "- an item of a list\n";
    EXPECT_EQ(build(items, {}, "t.md").result.error(), "t.md: 28 MB of Markdown, more than the 16 MB a document is made from at most");
}

// A run of blanks wider than a row is kept only as long as it changes
// nothing: the rows, and the tab stops after it, are those of the whole run.
TEST(Bounds, LongRunsOfBlanksMakeTheRowsTheWholeRunMakes) {
    EXPECT_EQ(lines("a" + std::string(100'000, ' ') + "b\tc"), (Lines{"a", "b      c"}));
    EXPECT_EQ(lines("a" + std::string(100'003, ' ') + "b\tc"), (Lines{"a", "b   c"}));
    EXPECT_EQ(lines(std::string(100'000, ' ') + "far\tend"), (Lines{std::string(40, ' ') + "far     end"}));
    EXPECT_EQ(lines(std::string(100'000, ' ')), (Lines{""}));
}

TEST(Bounds, NoWrapRefusesAMarkdownRowWiderThanTheScreen) {
    builder::BuildOptions noWrap;
    noWrap.wrap = false;
    EXPECT_EQ(markdown("# Title\n\nshort\nlines\n", noWrap), (Lines{"$1Title$1", "$1\xCD\xCD\xCD\xCD\xCD$1", "", "short lines"}));
    const std::string why = " columns wide, and a row holds 80; --no-wrap keeps rows unwrapped (leave it out to wrap them)";
    EXPECT_EQ(build("# Title\n\n" + std::string(50, 'a') + "\n" + std::string(50, 'b') + "\n", noWrap, "t.md")
                  .result.error(),
              "t.md:3: the text from here makes a row 101" + why);
    EXPECT_EQ(build("text\n\n| a | b |\n|---|---|\n| " + std::string(90, 'c') + " | d |\n", noWrap, "t.md")
                  .result.error(),
              "t.md:3: the text from here makes a row 98" + why);
}

// --cp437 says what the bytes are, whatever the format: CP437's é (82h) is
// é, not Windows-1252's low quotation mark.
TEST(Bounds, CodePage437IsReadInEveryFormat) {
    builder::BuildOptions cp437;
    cp437.cp437 = true;
    EXPECT_EQ(lines("caf\x82 \x01 \x7F \xE1\r\nnext\tline", cp437), (Lines{"caf\x82 \x01 \x7F \xE1", "next    line"}));
    EXPECT_EQ(markdown("# Caf\x82\n\n\x9C 5, \xAB \xF8", cp437),
              (Lines{"$1Caf\x82$1", "$1\xCD\xCD\xCD\xCD$1", "", "\x9C 5, \xAB \xF8"}));
    builder::BuildOptions both = cp437;
    both.encoding = "LATIN1";
    EXPECT_EQ(build("x", both).result.error(), "--cp437 and --encoding LATIN1 both name the text's encoding; give one");
}

}  // namespace
