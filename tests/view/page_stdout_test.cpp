// Pages through standard output (/s): plain text at the console, which keeps
// each cell's attribute and scrolls when a line ends on row 24.
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

using viewtest::rowText;

std::string bytesOf(const script::RunResult& r) {
    return std::string(r.stdoutBytes.begin(), r.stdoutBytes.end());
}

TEST(PageStdout, LineEndFollowsRecordsOfUpTo79StoredBytes) {
    std::string a79(79, 'a'), b80(80, 'b');
    script::RunResult r =
        viewtest::run(testdoc::image({a79, b80, "c", "", "\xE0t\xE0", "\tx"}), {}, " /s");
    ASSERT_FALSE(r.ended);
    EXPECT_EQ(bytesOf(r), a79 + "\r\n" + b80 + "c\r\n\r\n\xE0t\xE0\r\n        x\r\n");
    std::vector<std::string> rows = viewtest::textRows(r);
    std::vector<std::string> expected = {a79, b80, "c", "", "\xE0t\xE0", "        x"};
    expected.resize(24);
    EXPECT_EQ(rows, expected);
    // Everything in the attribute the clear left, toggle codes as glyphs.
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 80; ++col) ASSERT_EQ(r.attrAt(row, col), 0x1B) << row << "," << col;
    EXPECT_EQ(r.screenRow(4).substr(0, 5), "\u03B1t\u03B1");
    EXPECT_EQ(rowText(r, 24), viewtest::statusText());
    EXPECT_EQ(r.cursor.row, 0);
    EXPECT_EQ(r.cursor.col, 0);
    EXPECT_FALSE(r.cursor.visible);
}

TEST(PageStdout, TextPastRow23ScrollsTheWholeScreenUp) {
    // The first record takes two rows (81 cells), so the 24th ends on row 24.
    std::vector<std::string> lines = {std::string(10, '\t') + "x"};
    for (int i = 1; i < 24; ++i) lines.push_back("line " + std::to_string(i));
    script::RunResult r = viewtest::run(testdoc::image(lines), {}, " /s");
    EXPECT_EQ(rowText(r, 0), "x");
    for (int row = 1; row < 23; ++row) EXPECT_EQ(rowText(r, row), "line " + std::to_string(row));
    // The status line moved up with the rest, under the last record.
    EXPECT_EQ(rowText(r, 23), "line 23" + viewtest::statusText().substr(7));
    EXPECT_EQ(rowText(r, 24), "");
}

TEST(PageStdout, EachPageClearsTheTextRowsThroughTheBios) {
    script::RunResult r = viewtest::run(testdoc::numbered(30), {"PgDn"}, " /s");
    EXPECT_EQ(viewtest::textRows(r), viewtest::numberedPage(24, 30));
    EXPECT_EQ(r.charAt(10, 0), 0x20);
    EXPECT_EQ(r.attrAt(10, 0), 0x1B);
}

TEST(PageStdout, TabsExpandToEightBlanksEach) {
    script::RunResult r = viewtest::run(testdoc::image({std::string(16, '\t'), "a\tb"}), {}, " /s");
    EXPECT_EQ(bytesOf(r), std::string(128, ' ') + "\r\n" + "a        b\r\n");
}

// After a page through standard output the cursor stands at the match.
TEST(PageStdout, CursorIsLeftAtTheMatch) {
    script::RunResult r = viewtest::run(testdoc::numbered(30), {"'f'", "'ine 7'", "Enter"}, " /s");
    ASSERT_FALSE(r.ended);
    EXPECT_EQ(r.cursor.row, 7);
    EXPECT_EQ(r.cursor.col, 1);
}

}  // namespace
