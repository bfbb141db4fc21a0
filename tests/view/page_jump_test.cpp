// The page jump: a digit opens " Page:" in the status line, the number typed
// after it picks the page (only the low 8 bits of page - 1 count).
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

using viewtest::rowText;

struct JumpCase {
    const char* name;
    int lineCount;
    std::vector<std::string> tokens;  // after PgDn PgDn: the page at 48 is on the screen
    int top;
};

class PageJump : public testing::TestWithParam<JumpCase> {};

TEST_P(PageJump, ShowsThePageChosen) {
    const JumpCase& c = GetParam();
    std::vector<std::string> tokens = {"PgDn", "PgDn"};
    tokens.insert(tokens.end(), c.tokens.begin(), c.tokens.end());
    script::RunResult r = viewtest::run(testdoc::numbered(c.lineCount), tokens);
    ASSERT_FALSE(r.ended);
    EXPECT_EQ(viewtest::textRows(r), viewtest::numberedPage(c.top, c.lineCount));
    EXPECT_EQ(rowText(r, 24), viewtest::statusText());
    EXPECT_FALSE(r.cursor.visible);
    EXPECT_EQ(r.cursor.row, 24);
    EXPECT_EQ(r.cursor.col, 34);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PageJump,
    testing::Values(
        JumpCase{"Page1", 742, {"'7'", "'1'", "Enter"}, 0},
        JumpCase{"Page2", 742, {"'7'", "'2'", "Enter"}, 24},
        JumpCase{"Page31", 742, {"'7'", "'31'", "Enter"}, 720},
        JumpCase{"Page32PastTheEndStays", 742, {"'7'", "'32'", "Enter"}, 48},
        JumpCase{"LeadingZeros", 742, {"'7'", "'007'"}, 144},
        JumpCase{"Page0", 6200, {"'7'", "'0'", "Enter"}, 6120},
        JumpCase{"Page00", 6200, {"'7'", "'00'", "Enter"}, 6120},
        JumpCase{"Page000", 6200, {"'7'", "'000'"}, 6120},
        JumpCase{"Page0InShortDocumentStays", 742, {"'7'", "'0'", "Enter"}, 48},
        JumpCase{"Page257", 6200, {"'7'", "'257'"}, 0},
        JumpCase{"Page258", 6200, {"'7'", "'258'"}, 24},
        JumpCase{"Page999", 6200, {"'7'", "'999'"}, 5520},
        JumpCase{"NoDigitsIsPage1", 742, {"'7'", "Enter"}, 0},
        JumpCase{"AllErasedIsPage1", 742, {"'7'", "'4'", "Backspace", "Enter"}, 0},
        JumpCase{"Backspace", 742, {"'7'", "'19'", "Backspace", "'2'", "Enter"}, 264},
        JumpCase{"LettersAndArrowsDropped", 742, {"'7'", "'a4 '", "Up", "'x'", "Enter"}, 72},
        // An extended key is dropped with its scan code, even one that
        // reads as a digit.
        JumpCase{"ExtendedKeyDropped", 742, {"'7'", "ext:0x33", "'4'", "Enter"}, 72},
        JumpCase{"LettersTakeNoPlace", 742, {"'7'", "'ab1c2d'", "Enter"}, 264}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

TEST(PageJumpPrompt, StandsInTheStatusLineWithTheCursorShown) {
    script::RunResult r = viewtest::run(testdoc::numbered(742), {"'5'", "'1a2'"});
    ASSERT_FALSE(r.ended);
    std::string status = viewtest::statusText();
    EXPECT_EQ(rowText(r, 24), status.substr(0, 44) + " Page: 12  " + status.substr(55));
    for (int col = 44; col < 55; ++col) EXPECT_EQ(r.attrAt(24, col), 0x4F) << col;
    EXPECT_TRUE(r.cursor.visible);
    EXPECT_EQ(r.cursor.row, 24);
    EXPECT_EQ(r.cursor.col, 53);
    EXPECT_EQ(viewtest::topLine(r), 0);
}

TEST(PageJumpPrompt, BackspaceAtTheStartKeepsThePrompt) {
    script::RunResult r = viewtest::run(testdoc::numbered(742), {"'5'", "Backspace", "'4'", "Backspace"});
    std::string status = viewtest::statusText();
    EXPECT_EQ(rowText(r, 24), status.substr(0, 44) + " Page:     " + status.substr(55));
    EXPECT_EQ(r.cursor.col, 51);
}

// Three digits end the entry; the Enter after them is an ordinary key without
// a command: `position` goes back a page, nothing is drawn.
TEST(PageJumpPrompt, ThreeDigitsEndTheField) {
    std::vector<std::uint8_t> doc = testdoc::numbered(6200);
    EXPECT_EQ(viewtest::topLine(viewtest::run(doc, {"'9'", "'999'", "PgDn"})), 5544);
    script::RunResult entered = viewtest::run(doc, {"'9'", "'999'", "Enter"});
    EXPECT_EQ(viewtest::topLine(entered), 5520);
    EXPECT_EQ(viewtest::topLine(viewtest::run(doc, {"'9'", "'999'", "Enter", "PgDn"})), 5520);
}

// Esc cancels: the digits are dropped, `position` moves back a page and the
// page is not drawn again.
TEST(PageJumpPrompt, EscAfterDigitsCancels) {
    std::vector<std::uint8_t> doc = testdoc::numbered(742);
    script::RunResult r = viewtest::run(doc, {"PgDn", "PgDn", "'3'", "'12'", "Esc"});
    EXPECT_EQ(viewtest::topLine(r), 48);
    EXPECT_EQ(rowText(r, 24), viewtest::statusText());
    EXPECT_FALSE(r.cursor.visible);
    EXPECT_EQ(r.cursor.col, 34);
    EXPECT_EQ(viewtest::topLine(viewtest::run(doc, {"PgDn", "PgDn", "'3'", "'12'", "Esc", "Down"})), 25);
}

}  // namespace
