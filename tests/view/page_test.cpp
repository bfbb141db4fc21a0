// Pages drawn into video memory: tabs, attribute runs, over-long records and
// the end of the document.
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

using viewtest::rowText;


std::string attrs(const script::RunResult& r, int row, int from, int count) {
    return r.attrRow(row).substr(from * 2, count * 2);
}

std::string repeated(const std::string& attr, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += attr;
    return s;
}

// The default header: normal 1Bh, pairs (1Eh, E0h), (1Fh, E1h), (1Ch, E2h).
TEST(PageDirect, TabsAreEightBlankCellsAndToggleCodesTakeNoCell) {
    script::RunResult r = viewtest::run(
        testdoc::image({"a\tb", "\xE0x\xE1y\xE1z\xE0w\xE0", "\xE0\tx\xE0", "\t\t", ""}), {});
    EXPECT_EQ(viewtest::textRows(r)[0], "a        b");
    EXPECT_EQ(r.charAt(0, 1), 0x20);   // tab blanks are 20h
    EXPECT_EQ(r.charAt(0, 10), 0x00);  // the clear's cells are 00h
    EXPECT_EQ(attrs(r, 0, 0, 11), "1B1B1B1B1B1B1B1B1B1B1B");
    // x in pair 1, y in pair 2, z back to normal (a closing code always
    // returns to normalAttr), w in pair 1 again.
    EXPECT_EQ(rowText(r, 1), "xyzw");
    EXPECT_EQ(attrs(r, 1, 0, 5), "1E1F1B1E1B");
    // A tab inside a run is 8 blanks in the run's attribute.
    EXPECT_EQ(rowText(r, 2), "        x");
    EXPECT_EQ(attrs(r, 2, 0, 10), "1E1E1E1E1E1E1E1E1E1B");
    EXPECT_EQ(rowText(r, 3), "");
    EXPECT_EQ(attrs(r, 3, 0, 17), repeated("1B", 17));
    EXPECT_EQ(rowText(r, 4), "");
}

TEST(PageDirect, RunOpenAtTheEndOfARecordGoesOnAndEachPageBeginsInScreenAttr) {
    std::vector<std::string> lines(30, "n");
    lines[1] = "\xE2open";
    lines[2] = "more";
    lines[3] = "\xE2shut";
    lines[23] = "\xE0last";  // left open at the end of the page
    script::RunResult first = viewtest::run(testdoc::image(lines), {});
    EXPECT_EQ(attrs(first, 1, 0, 4), "1C1C1C1C");
    EXPECT_EQ(attrs(first, 2, 0, 4), "1C1C1C1C");
    EXPECT_EQ(attrs(first, 3, 0, 4), "1B1B1B1B");
    EXPECT_EQ(attrs(first, 4, 0, 1), "1B");
    script::RunResult second = viewtest::run(testdoc::image(lines), {"PgDn"});
    EXPECT_EQ(rowText(second, 0), "n");
    EXPECT_EQ(attrs(second, 0, 0, 1), "1B");
}

// Tab first, then pairs 1, 2 and 3: a code that equals 09h or an earlier
// pair's code never switches to its own pair.
TEST(PageDirect, TabAndEarlierPairsWinOverLaterPairs) {
    documentfile::ImageHeader header;
    header.toggleCode[0] = 0x09;
    header.toggleCode[1] = 0xE1;
    header.toggleCode[2] = 0xE1;
    script::RunResult r = viewtest::run(testdoc::image({"\tx\xE1y\xE1z"}, header), {});
    EXPECT_EQ(rowText(r, 0), "        xyz");
    EXPECT_EQ(attrs(r, 0, 0, 11), repeated("1B", 9) + "1F1B");
}

TEST(PageDirect, MonochromePageBeginsIn07AndClosingRunsGiveNormalAttr) {
    script::RunResult r = viewtest::run(testdoc::image({"ab\xE0" "cd\xE0" "ef", "gh"}), {}, "", true);
    EXPECT_EQ(r.videoSegment, 0xB000);
    EXPECT_EQ(rowText(r, 0), "abcdef");
    EXPECT_EQ(attrs(r, 0, 0, 6), "07071E1E1B1B");
    EXPECT_EQ(attrs(r, 1, 0, 2), "1B1B");
}

TEST(PageDirect, WideRecordRunsOntoTheNextRowWhereTheNextRecordCoversIt) {
    std::string wide(80, 'A');
    wide += "BCDE";  // 84 cells
    script::RunResult r = viewtest::run(testdoc::image({wide, "xy", "z"}), {});
    EXPECT_EQ(rowText(r, 0), std::string(80, 'A'));
    EXPECT_EQ(rowText(r, 1), "xyDE");
    EXPECT_EQ(rowText(r, 2), "z");
}

TEST(PageDirect, WideTwentyFourthRecordWritesOverTheStatusRow) {
    std::vector<std::string> lines(24, "n");
    lines[23] = std::string(80, 'W') + "wxyz";
    script::RunResult r = viewtest::run(testdoc::image(lines), {});
    std::string status = viewtest::statusText();
    EXPECT_EQ(rowText(r, 24), "wxyz" + status.substr(4));
    EXPECT_EQ(attrs(r, 24, 0, 5), "1B1B1B1B4F");
    // The next status line drawn covers them again.
    script::RunResult typed = viewtest::run(testdoc::image(lines), {"'x'"});
    EXPECT_EQ(rowText(typed, 24), status);
}

TEST(PageDirect, ShortLastPageLeavesTheRestBlank) {
    // Page 31 of 742 lines: 22 records, rows 22 and 23 cleared.
    script::RunResult r = viewtest::run(testdoc::numbered(742), {"'3'", "'31'", "Enter"});
    EXPECT_EQ(viewtest::textRows(r), viewtest::numberedPage(720, 742));
    EXPECT_EQ(r.attrRow(22), repeated("1B", 80));
    EXPECT_EQ(r.attrRow(23), repeated("1B", 80));
    EXPECT_EQ(r.charAt(23, 0), 0x00);
    EXPECT_EQ(rowText(r, 24), viewtest::statusText());
}

}  // namespace
