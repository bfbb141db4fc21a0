// Paging and scrolling: which page each key sequence shows, computed from the
// line after the page on the screen.
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

struct NavigationCase {
    const char* name;
    int lineCount;
    std::vector<std::string> tokens;
    int top;  // the first line on the screen afterwards
};

class Navigation : public testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, ShowsThePageFromTheExpectedLine) {
    const NavigationCase& c = GetParam();
    script::RunResult r = viewtest::run(testdoc::numbered(c.lineCount), c.tokens);
    ASSERT_FALSE(r.ended);
    EXPECT_EQ(viewtest::textRows(r), viewtest::numberedPage(c.top, c.lineCount));
}

const std::vector<std::string> TO_96 = {"PgDn", "PgDn", "PgDn", "PgDn"};

std::vector<std::string> then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Navigation,
    testing::Values(
        NavigationCase{"FirstPage", 100, {}, 0},
        NavigationCase{"PgDnOnce", 100, {"PgDn"}, 24},
        NavigationCase{"PgDnTwice", 100, {"PgDn", "PgDn"}, 48},
        NavigationCase{"PgDnThrice", 100, {"PgDn", "PgDn", "PgDn"}, 72},
        NavigationCase{"PgDnToPartialPage", 100, TO_96, 96},
        NavigationCase{"PgDnOnPartialPageStays", 100, then(TO_96, {"PgDn"}), 96},
        NavigationCase{"PgUpFromPartialPage", 100, then(TO_96, {"PgUp"}), 52},
        NavigationCase{"DownFromPartialPage", 100, then(TO_96, {"Down"}), 77},
        NavigationCase{"DownStaysAt77", 100, then(TO_96, {"Down", "Down", "Down"}), 77},
        NavigationCase{"UpFromPartialPage", 100, then(TO_96, {"Up"}), 95},
        NavigationCase{"DownFromFullPage", 100, {"PgDn", "Down"}, 25},
        NavigationCase{"UpFromFullPage", 100, {"PgDn", "Up"}, 23},
        NavigationCase{"PgUpFromFullPage", 100, {"PgDn", "PgDn", "PgUp"}, 24},
        NavigationCase{"End", 100, {"End"}, 76},
        NavigationCase{"EndThenDown", 100, {"End", "Down"}, 77},
        NavigationCase{"EndThenDownDown", 100, {"End", "Down", "Down"}, 77},
        NavigationCase{"EndThenPgUp", 100, {"End", "PgUp"}, 52},
        NavigationCase{"Home", 100, {"PgDn", "PgDn", "Home"}, 0},
        NavigationCase{"UpOnFirstPage", 100, {"Up"}, 0},
        NavigationCase{"PgUpOnFirstPage", 100, {"PgUp"}, 0},
        // An ordinary key without a command moves `position` back one page
        // and draws nothing; the next key computes from there.
        NavigationCase{"KeyAt48ThenPgDn", 100, {"PgDn", "PgDn", "'x'", "PgDn"}, 48},
        NavigationCase{"KeyAt48ThenPgUp", 100, {"PgDn", "PgDn", "Enter", "PgUp"}, 0},
        NavigationCase{"KeyAt48ThenDown", 100, {"PgDn", "PgDn", "Space", "Down"}, 25},
        NavigationCase{"KeyAt48ThenUp", 100, {"PgDn", "PgDn", "0xE9", "Up"}, 47},
        NavigationCase{"KeyAt96DrawsNothing", 100, then(TO_96, {"'x'"}), 96},
        NavigationCase{"KeyAt96ThenPgDn", 100, then(TO_96, {"'x'", "PgDn"}), 76},
        // An extended key without a command sets `position` to the top line.
        NavigationCase{"F5At48ThenPgDn", 100, {"PgDn", "PgDn", "F5", "PgDn"}, 48},
        NavigationCase{"F5At48ThenDown", 100, {"PgDn", "PgDn", "F5", "Down"}, 25},
        NavigationCase{"F5At96ThenPgDn", 100, then(TO_96, {"F5", "PgDn"}), 96},
        // An overlay has the page drawn again at the same top line.
        NavigationCase{"HelpBoxClosed", 100, {"PgDn", "PgDn", "F1", "Esc"}, 48},
        NavigationCase{"PrintPromptDeclined", 100, {"PgDn", "Alt-H", "'n'"}, 24},
        NavigationCase{"Exactly48Lines", 48, {"PgDn"}, 24},
        NavigationCase{"Exactly48LinesPgDnAgain", 48, {"PgDn", "PgDn"}, 24},
        NavigationCase{"ShortDocumentPgDn", 10, {"PgDn"}, 0},
        NavigationCase{"ShortDocumentDown", 10, {"Down"}, 0},
        NavigationCase{"ShortDocumentEnd", 10, {"End", "PgDn", "Up", "PgUp"}, 0},
        // Long documents: pages found through the record table, before and
        // after it knows the records on the way.
        NavigationCase{"LongestEnd", 65535, {"End"}, 65511},
        NavigationCase{"LongestEndHomeEnd", 65535, {"End", "Home", "End"}, 65511},
        NavigationCase{"LongestEndThenUpsAcrossEntries", 65535,
                       then({"End"}, std::vector<std::string>(40, "Up")), 65471},
        NavigationCase{"LongestEndThenPgUps", 65535, {"End", "PgUp", "PgUp", "PgUp"}, 65439},
        NavigationCase{"TwoRecordsAnEntryEndThenUp", 1025, {"End", "Up", "Up", "Up"}, 998}),
    [](const testing::TestParamInfo<NavigationCase>& info) { return std::string(info.param.name); });

// A key without a command parks the cursor in the status line and draws the
// status line again; a navigation key leaves both alone.
TEST(KeyWithoutCommand, RedrawsTheStatusLineOnly) {
    script::RunResult moved = viewtest::run(testdoc::numbered(100), {"PgDn"});
    script::RunResult typed = viewtest::run(testdoc::numbered(100), {"PgDn", "'x'"});
    EXPECT_EQ(moved.cursor.row, 24);
    EXPECT_EQ(moved.cursor.col, 78);
    EXPECT_EQ(typed.cursor.row, 24);
    EXPECT_EQ(typed.cursor.col, 34);
    EXPECT_FALSE(typed.cursor.visible);
    EXPECT_EQ(viewtest::rowText(typed, 24), viewtest::statusText());
}

}  // namespace
