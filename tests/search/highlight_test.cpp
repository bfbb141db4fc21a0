// The highlight of a match: its column through tabs and toggle codes, its
// colour, linear across the row end, in both output modes.
#include <gtest/gtest.h>

#include "tests/search/search_run.hpp"

using namespace searchtest;

namespace {

// Types the find command, the pattern as quoted text, and Enter, then returns the state with the
// match still on the screen.
script::RunResult findOn(const std::vector<std::string>& lines, const std::string& pattern,
                         const script::RunOptions& options = {}, const documentfile::ImageHeader& header = {}) {
    return script::runDocument(testdoc::image(lines, header), options, {"'f'", "'" + pattern + "'", "Enter"});
}

}  // namespace

TEST(Highlight, PaintsOnlyTheAttributesOfTheMatchedCells) {
    auto lines = numberedLines(30);
    lines[3] = "tides rise";
    script::RunResult r = findOn(lines, "TIDES");
    // cellsWithAttr looks through all 24 text rows, so equality also proves that no cell outside
    // the match has the colour. The upper-case pattern finds lower-case text, so case does not
    // matter to the search.
    EXPECT_EQ(cellsWithAttr(r, 0x4F), cellRun(3, 0, 5));
    EXPECT_EQ(bytesAt(r, 3, 0, 10), "tides rise");
    EXPECT_EQ(r.attrAt(3, 5), 0x1B);
}

TEST(Highlight, TabsAddSevenColumnsAndEachToggleCodeTakesOne) {
    for (const char* code : {"\xE0", "\xE1", "\xE2"}) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(code[0])));
        auto lines = numberedLines(30);
        // The word begins at byte 3 of the line. Two tabs add 7 columns each, which gives 17, and
        // the toggle code, which takes up no cell, brings it down to column 16.
        lines[4] = std::string("\t\t") + code + "word" + code;
        script::RunResult r = findOn(lines, "word");
        EXPECT_EQ(cellsWithAttr(r, 0x4F), cellRun(4, 16, 4));
        EXPECT_EQ(bytesAt(r, 4, 16, 4), "word");
    }
}

TEST(Highlight, RunsOnAcrossTheEndOfARow) {
    auto lines = numberedLines(30);
    // The 78 dots fill columns 0 to 77, so two letters of the match fit on row 5 and the other two
    // fall on columns 0 and 1 of row 6.
    lines[5] = std::string(78, '.') + "wxyz";
    script::RunResult r = findOn(lines, "wxyz");
    EXPECT_EQ(cellsWithAttr(r, 0x4F), (std::vector<int>{5 * 80 + 78, 5 * 80 + 79, 6 * 80, 6 * 80 + 1}));
}

TEST(Highlight, TheColourFollowsTheStatusAttributeOrIsInverseOnMonochrome) {
    struct Case {
        std::uint8_t statusAttr;
        bool monochrome;
        std::uint8_t highlight;
    };
    // On a colour display the highlight is the status attribute with bit 3 set: 47h becomes 4Fh,
    // 12h becomes 1Ah, and 4Fh stays as it is. On monochrome 47h gives F0h instead.
    for (const Case& c : {Case{0x47, false, 0x4F}, Case{0x4F, false, 0x4F}, Case{0x12, false, 0x1A},
                          Case{0x47, true, 0xF0}}) {
        SCOPED_TRACE(std::to_string(c.statusAttr) + (c.monochrome ? " mono" : " colour"));
        documentfile::ImageHeader header;
        header.statusAttr = c.statusAttr;
        script::RunOptions options;
        options.monochrome = c.monochrome;
        auto lines = numberedLines(30);
        lines[7] = "a tide";
        script::RunResult r = findOn(lines, "tide", options, header);
        EXPECT_EQ(cellsWithAttr(r, c.highlight), cellRun(7, 2, 4));
    }
}

TEST(Highlight, StandardOutputPagesGetItAtTheVideoMemoryColumn) {
    // Through standard output the toggle codes show as characters, so the
    // highlight stands two columns left of the word here.
    struct Case {
        const char* tail;
        int column;
    };
    // The word begins at byte 5, and the two toggle codes before it are taken off, which gives
    // column 3 whatever the tail is.
    for (const Case& c : {Case{"", 3}, Case{" /s", 3}, Case{" /c", 3}}) {
        SCOPED_TRACE(c.tail);
        auto lines = numberedLines(30);
        // The literal is split because a and b are hex digits and would otherwise be read as part
        // of the E0 escape.
        lines[8] = "\xE0" "ab" "\xE0" " tide";
        script::RunOptions options;
        options.tail = c.tail;
        script::RunResult r = findOn(lines, "tide", options);
        EXPECT_EQ(cellsWithAttr(r, 0x4F), cellRun(8, c.column, 4));
    }
}

TEST(Highlight, StaysUntilThePageIsDrawnAgain) {
    auto lines = numberedLines(30);
    lines[3] = "tides rise";
    auto image = testdoc::image(lines);
    // The second find gets no text before its Enter and leaves the page undrawn, so the highlight
    // of the first one stays.
    std::vector<std::string> tokens = {"'f'", "'tide'", "Enter", "'f'", "Enter"};
    EXPECT_EQ(cellsWithAttr(script::runDocument(image, {}, tokens), 0x4F), cellRun(3, 0, 4));
    tokens.push_back("Home");
    EXPECT_TRUE(cellsWithAttr(script::runDocument(image, {}, tokens), 0x4F).empty());
}

TEST(Highlight, PaintsWithoutWaitingForTheRetrace) {
    // The same page is drawn after a match and after a miss; only the match
    // paints, and under /c that adds no wait.
    auto lines = numberedLines(30);
    lines[3] = "a tide";
    script::RunOptions retrace;
    retrace.tail = " /c";
    auto image = testdoc::image(lines);
    script::RunResult found = script::runDocument(image, retrace, {"'f'", "'tide'", "Enter"});
    // The miss is the baseline for the count of waits. Its pattern is as long as the other one, so
    // both runs take the same number of keys.
    script::RunResult missed = script::runDocument(image, retrace, {"'f'", "'zzzz'", "Enter"});
    EXPECT_EQ(cellsWithAttr(found, 0x4F), cellRun(3, 2, 4));
    // The bell confirms that this search really failed; otherwise equal wait counts would say
    // nothing about the painting.
    EXPECT_EQ(missed.bells, 1);
    EXPECT_GT(found.retraceWaits, 100);  // every character cell waited
    EXPECT_EQ(found.retraceWaits, missed.retraceWaits);
}
