// A long document started on its own in tmux, as a person starts it: the
// viewer program it carries pages through its record table and lets its
// pages go while it waits, and shows what the headless run shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "in_tmux.hpp"

namespace {

using support::capture;
using termtest::InTmux;
using termtest::jsonStrings;
using support::shellQuote;
using support::TmuxPane;

TEST_F(InTmux, ALongDocumentShowsWhatTheHeadlessRunShows) {
    {
        std::ofstream text(dir_ + "/long.txt");
        for (int i = 0; i < 65535; ++i) text << "line " << i << "\n";
    }
    int status = -1;
    capture(shellQuote(bin_) + " build " + shellQuote(dir_ + "/long.txt") + " -o " + shellQuote(dir_ + "/long"),
            &status);
    ASSERT_EQ(status, 0);
    TmuxPane pane("cd " + shellQuote(dir_) + " && exec ./long", 25, 80);
    ASSERT_TRUE(pane.started());
    // The terminal drops what is typed before the viewer has it in raw mode,
    // so the first key waits for the first screen (long under the sanitizers).
    const std::vector<std::string> first =
        jsonStrings(capture(shellQuote(bin_) + " run " + shellQuote(dir_ + "/long")), "screen");
    ASSERT_TRUE(pane.waitFor([&](const std::vector<std::string>& seen) { return seen == first; }))
        << ::testing::PrintToString(pane.lines());
    const struct {
        const char* tmuxKeys;
        const char* token;
    } steps[] = {{"End", "End"}, {"PPage", "PgUp"}, {"Up", "Up"}, {"Home", "Home"}, {"End", "End"}};
    std::string tokens;
    for (const auto& step : steps) {
        pane.sendKeys(step.tmuxKeys);
        tokens += std::string(" ") + step.token;
        const std::vector<std::string> want = jsonStrings(
            capture(shellQuote(bin_) + " run " + shellQuote(dir_ + "/long") + " --" + tokens), "screen");
        ASSERT_EQ(want.size(), 25u);
        EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& seen) { return seen == want; }))
            << "after" << tokens << "\n" << ::testing::PrintToString(pane.lines());
    }
}

}  // namespace
