// The mouse as keys: motion beyond 10 mickeys scrolls a line, a left click
// pages down, a held left button scrolls up, the right button is Esc.
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

struct MouseCase {
    const char* name;
    std::vector<std::string> tokens;
    int top;
};

class Mouse : public testing::TestWithParam<MouseCase> {};

// Each case starts on the page at 24 of 100 lines (`position` 48).
TEST_P(Mouse, MovesTheView) {
    const MouseCase& c = GetParam();
    std::vector<std::string> tokens = {"PgDn"};
    tokens.insert(tokens.end(), c.tokens.begin(), c.tokens.end());
    script::RunResult r = viewtest::run(testdoc::numbered(100), tokens);
    ASSERT_FALSE(r.ended);
    EXPECT_EQ(viewtest::topLine(r), c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Mouse,
    testing::Values(MouseCase{"DownByTen", {"move:10"}, 24}, MouseCase{"DownByEleven", {"move:11"}, 25},
                    MouseCase{"UpByTen", {"move:-10"}, 24}, MouseCase{"UpByEleven", {"move:-11"}, 23},
                    MouseCase{"HorizontalOnly", {"hmove:200", "hmove:-200"}, 24},
                    MouseCase{"Click", {"click"}, 48}, MouseCase{"Hold", {"hold"}, 23},
                    MouseCase{"HoldGivesOneEvent", {"hold", "PgDn"}, 47},
                    MouseCase{"HoldThenRelease", {"hold", "release", "PgDn"}, 47},
                    MouseCase{"ThreeClicksOneEvent", {"[click", "click", "click]"}, 48},
                    MouseCase{"KeyBeforeMovement", {"[move:20", "Home]"}, 1},
                    MouseCase{"SlowMovesAreDropped", {"move:6", "move:6"}, 24}),
    [](const testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

// The right press that comes with a left one is read at the next call: the
// page of the click is drawn first.
TEST(MouseButtons, LeftIsReadBeforeRight) {
    script::RunResult r = viewtest::run(testdoc::numbered(100), {"[click", "right]"}, " /s");
    ASSERT_TRUE(r.ended);
    std::string out(r.stdoutBytes.begin(), r.stdoutBytes.end());
    EXPECT_NE(out.find("line 24\r\n"), std::string::npos);
}

TEST(MouseButtons, ExtendedKeyWithScanCode00IsAKeyWithoutCommand) {
    // From the page at 96: an ordinary key would set `position` to 76, the
    // extended event 00h sets it to the top line.
    script::RunResult r =
        viewtest::run(testdoc::numbered(100), {"PgDn", "PgDn", "PgDn", "PgDn", "ext:0x00", "PgDn"});
    EXPECT_EQ(viewtest::topLine(r), 96);
}

TEST(MouseButtons, WithoutADriverTheMouseDoesNothing) {
    script::RunResult r =
        viewtest::run(testdoc::numbered(100), {"click", "move:50", "right", "hold"}, "", false, false);
    ASSERT_FALSE(r.ended);
    EXPECT_EQ(viewtest::topLine(r), 0);
}

}  // namespace
