// Through standard output every page draws the status line again before its
// text, so a page that scrolled the screen does not take it away for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace {

TEST(StdoutStatus, TheNextPageBringsTheStatusLineBack) {
    // Line 0 takes two rows, so the first page ends with a scroll that moves
    // the status line up to row 23 and leaves row 24 blank.
    std::vector<std::string> lines = {std::string(10, '\t') + "x"};
    for (int i = 1; i < 48; ++i) lines.push_back("line " + std::to_string(i));
    script::RunOptions stdoutPages;
    stdoutPages.tail = " /s";
    const auto image = testdoc::image(lines);
    script::RunResult first = script::runDocument(image, stdoutPages, {});
    script::RunResult second = script::runDocument(image, stdoutPages, {"PgDn"});
    EXPECT_EQ(first.screenRow(24), std::string(80, ' '));
    EXPECT_EQ(second.screenRow(23).substr(0, 8), "line 47 ");
    EXPECT_EQ(second.screenRow(24).substr(0, 9), " ESC:Exit");
    for (int col = 0; col < 79; ++col) EXPECT_EQ(second.attrAt(24, col), 0x4F) << col;
    EXPECT_EQ(second.cursor.row, 0);
    EXPECT_EQ(second.cursor.col, 0);
}

}  // namespace
