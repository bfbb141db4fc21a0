// Leaving the viewer: Esc (and the right button) in the normal view, and the
// end of the document in pause mode.
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

// Checks 8192 cells of character and attribute, well past the 4000 bytes of one 25 by 80 page, so
// text left outside the visible part fails too. A failed ASSERT leaves only this function, and the
// caller's cursor checks still run.
void expectClearedIn07(const script::RunResult& r) {
    for (int offset = 0; offset < 16384; offset += 2) {
        ASSERT_EQ(r.vram[offset], 0x20) << offset;
        ASSERT_EQ(r.vram[offset + 1], 0x07) << offset;
    }
    EXPECT_EQ(r.border, 0);
    EXPECT_TRUE(r.blink);  // an EGA has no mode port
}

struct EndingCase {
    const char* name;
    int lineCount;
    // Passed to the run as its options, such as " /p" for pause mode.
    std::string tail;
    std::vector<std::string> tokens;
    int row, col;  // where the cursor is left
};

class Ending : public testing::TestWithParam<EndingCase> {};

TEST_P(Ending, ClearsTheScreenAndRestoresTheCursor) {
    const EndingCase& c = GetParam();
    script::RunResult r = viewtest::run(testdoc::numbered(c.lineCount), c.tokens, c.tail);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 0);
    expectClearedIn07(r);
    EXPECT_TRUE(r.cursor.visible);
    EXPECT_EQ(r.cursor.start, 6);
    EXPECT_EQ(r.cursor.end, 7);
    EXPECT_EQ(r.cursor.row, c.row);
    EXPECT_EQ(r.cursor.col, c.col);
}

// Esc and the right button leave the cursor at 24, 34, in pause mode too; running out of pages
// there leaves it at 0, 0. With 24 lines a page, 100 lines make five pages, so the fifth key ends
// the run, while 96 lines fill exactly four and the fourth key does.
INSTANTIATE_TEST_SUITE_P(
    Endings, Ending,
    testing::Values(EndingCase{"EscOnFirstPage", 100, "", {"Esc"}, 24, 34},
                    EndingCase{"EscOnMiddlePage", 100, "", {"PgDn", "Esc"}, 24, 34},
                    EndingCase{"RightButton", 100, "", {"PgDn", "right"}, 24, 34},
                    EndingCase{"ExtendedEsc", 100, "", {"ext:0x1B"}, 24, 34},
                    EndingCase{"EscUnderStdout", 100, " /s", {"PgDn", "Esc"}, 24, 34},
                    EndingCase{"PauseEscOnMiddlePage", 100, " /p", {"'x'", "Esc"}, 24, 34},
                    EndingCase{"PauseKeyOnLastPage", 100, " /p", {"'a'", "'b'", "'c'", "'d'", "'e'"}, 0, 0},
                    EndingCase{"PauseFullLastPage", 96, " /p", {"'a'", "'b'", "'c'", "'d'"}, 0, 0},
                    EndingCase{"PauseOnePage", 10, " /p", {"Enter"}, 0, 0}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

}  // namespace
