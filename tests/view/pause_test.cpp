// Pause mode (/p): every event but Esc shows the next page.
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

// Each token is one event after the first page is drawn, so `top`, the number of the line expected
// on row 0, is 24 times the number of tokens.
struct PauseCase {
    const char* name;
    int lineCount;
    std::vector<std::string> tokens;
    int top;
};

class Pause : public testing::TestWithParam<PauseCase> {};

TEST_P(Pause, ShowsTheNextPage) {
    const PauseCase& c = GetParam();
    script::RunResult r = viewtest::run(testdoc::numbered(c.lineCount), c.tokens, " /p");
    ASSERT_FALSE(r.ended);
    EXPECT_EQ(viewtest::textRows(r), viewtest::numberedPage(c.top, c.lineCount));
    EXPECT_EQ(viewtest::rowText(r, 24), viewtest::pauseStatusText());
}

INSTANTIATE_TEST_SUITE_P(
    Events, Pause,
    testing::Values(PauseCase{"First", 100, {}, 0}, PauseCase{"Second", 100, {"'x'"}, 24},
                    PauseCase{"Last", 100, {"PgUp", "Home", "'5'", "F1"}, 96},
                    PauseCase{"LastOf96", 96, {"'f'", "'r'", "F2"}, 72},
                    PauseCase{"MouseMoves", 100, {"move:20", "click", "move:-20"}, 72},
                    PauseCase{"CommandKeysCountAsNext", 100, {"Alt-H", "Alt-F", "F7"}, 72}),
    [](const testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

}  // namespace
