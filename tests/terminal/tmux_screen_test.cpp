// selfdoc in a real terminal emulator (tmux): what the pane shows after each
// key and mouse report is what the headless run shows for the same input, in
// every window size and without colours; the bell rings in the terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "in_tmux.hpp"

namespace {

using support::capture;
using termtest::InTmux;
using termtest::jsonField;
using termtest::jsonStrings;
using termtest::rawBytes;
using termtest::readFile;
using support::shellQuote;
using termtest::statusLineShown;
using support::TmuxPane;
using termtest::unhex;

TEST_F(InTmux, KeysAndMouseShowWhatTheHeadlessRunShows) {
    TmuxPane pane(viewerScript(""), 25, 80);
    ASSERT_TRUE(pane.started());
    const struct {
        std::string tmuxKeys;
        const char* token;
    } steps[] = {{"", ""},
                 {"NPage", "PgDn"},
                 {"Down", "Down"},
                 {"Down", "Down"},
                 {"Up", "Up"},
                 {"End", "End"},
                 {"PPage", "PgUp"},
                 {"Home", "Home"},
                 {rawBytes("\x1b[<0;10;5M\x1b[<0;10;5m"), "click"},
                 {rawBytes("\x1b[<65;10;5M"), "move:16"},
                 {rawBytes("\x1b[<35;10;5M\x1b[<35;10;4M"), "move:-16"},
                 {"F1", "F1"},
                 {"Escape", "Esc"},
                 {"M-h", "Alt-H"},
                 {"n", "'n'"},
                 {"5", "'5'"},
                 {"Enter", "Enter"},
                 {"M-f", "Alt-F"},
                 {"x", "'x'"},
                 {"4", "'4'"}};
    std::vector<std::string> tokens;
    for (const auto& step : steps) {
        if (!step.tmuxKeys.empty()) {
            pane.sendKeys(step.tmuxKeys);
            tokens.push_back(step.token);
        }
        const std::string json = run(tokens);
        const std::vector<std::string> want = jsonStrings(json, "screen");
        ASSERT_EQ(want.size(), 25u) << json;
        const bool same = pane.waitFor([&](const std::vector<std::string>& seen) { return seen == want; });
        const std::vector<std::string> seen = pane.lines();
        for (std::size_t r = 0; r < want.size(); ++r)
            ASSERT_EQ(r < seen.size() ? seen[r] : "", want[r]) << "row " << r << " after " << step.token;
        ASSERT_TRUE(same);
        // The cursor shows only where the emulated one does (the page prompt's field).
        const nlohmann::json cursor = termtest::parsedDump(json)["cursor"];
        if (!cursor["visible"].get<bool>()) {
            EXPECT_EQ(pane.format("#{cursor_flag}"), "0") << "after " << step.token;
            continue;
        }
        const std::string at = cursor["row"].dump() + "," + cursor["col"].dump();
        EXPECT_EQ(pane.format("#{cursor_flag} #{cursor_y},#{cursor_x}"), "1 " + at) << "after " << step.token;
    }
}

TEST_F(InTmux, AResizeRedrawsAtOnce) {
    TmuxPane pane(viewerScript(""), 30, 100);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    // First a size too small for the document, then exactly the size it needs: the full screen has
    // to come back without a key being pressed, equal to a headless run with no tokens.
    pane.resize(20, 60);
    EXPECT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return !l.empty() && l[0].rfind("This document needs a window of at least 80 x 25", 0) == 0;
    })) << ::testing::PrintToString(pane.lines());
    pane.resize(25, 80);
    const std::vector<std::string> want = jsonStrings(run({}), "screen");
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == want; }))
        << ::testing::PrintToString(pane.lines());
}

// Keys typed while the notice hides the page are dropped, not kept for
// later: the person saw nothing of what they would do. Ctrl-C still ends
// the viewer.
TEST_F(InTmux, KeysWhileTheWindowIsTooSmallAreDropped) {
    TmuxPane pane(viewerScript(""), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    pane.resize(20, 60);
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return !l.empty() && l[0].rfind("This document needs a window of at least 80 x 25", 0) == 0;
    })) << ::testing::PrintToString(pane.lines());
    for (const std::string& keys : {std::string("NPage"), std::string("NPage"), std::string("End"),
                                    rawBytes("\x1b[<0;10;5M"), rawBytes("\x1b[<0;10;5m"), std::string("M-f")}) {
        pane.sendKeys(keys);
        support::sleepMillis(30);
    }
    support::sleepMillis(300);
    pane.resize(25, 80);
    const std::vector<std::string> want = jsonStrings(run({}), "screen");
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == want; }))
        << ::testing::PrintToString(pane.lines());
    // One key after the window is whole again acts at once.
    pane.sendKeys("NPage");
    const std::vector<std::string> paged = jsonStrings(run({"PgDn"}), "screen");
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == paged; }))
        << ::testing::PrintToString(pane.lines());
    // A key typed just before the window grows again may reach the viewer
    // after the news of the new size: it is dropped too.
    pane.resize(20, 60);
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return !l.empty() && l[0].rfind("This document needs a window of at least 80 x 25", 0) == 0;
    })) << ::testing::PrintToString(pane.lines());
    pane.sendKeys("End");
    pane.resize(25, 80);
    support::sleepMillis(300);
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == paged; }))
        << ::testing::PrintToString(pane.lines());
    pane.resize(20, 60);
    support::sleepMillis(200);
    pane.sendKeys("C-c");
    ASSERT_TRUE(waitForFile("after")) << "Ctrl-C did not end the viewer";
    EXPECT_EQ(readFile(dir_ + "/status"), "130\n");
}

// The SGR parameters the pane's cells carry that set a colour.
std::vector<int> colourParameters(const std::string& styled) {
    std::vector<int> found;
    for (std::size_t i = styled.find("\x1b["); i != std::string::npos; i = styled.find("\x1b[", i + 1)) {
        // Starts after ESC and [ and stops at the first character that is no parameter; anything
        // but a closing m is some other control sequence and is passed over.
        const std::size_t end = styled.find_first_not_of("0123456789;", i + 2);
        if (end == std::string::npos || styled[end] != 'm') continue;
        std::stringstream params(styled.substr(i + 2, end - i - 2));
        for (std::string p; std::getline(params, p, ';');) {
            const int n = p.empty() ? 0 : std::stoi(p);
            // Foreground and background codes count, the bright ones from 90 too, but not 39 and
            // 49, which restore the defaults. From ESC[1;33m only 33 is kept.
            if ((n >= 30 && n <= 49 && n != 39 && n != 49) || (n >= 90 && n <= 107)) found.push_back(n);
        }
    }
    return found;
}

TEST_F(InTmux, NoColourShowsAMonochromePc) {
    TmuxPane colour(viewerScript(""), 25, 80);
    // NO_COLOR is set for this viewer alone, so both panes show the same document and differ only
    // in that variable.
    TmuxPane mono("cd " + shellQuote(dir_) + " && NO_COLOR=1 exec " + shellQuote(bin_) + " view doc", 25, 80);
    ASSERT_TRUE(colour.started() && mono.started());
    ASSERT_TRUE(colour.waitFor(statusLineShown));
    ASSERT_TRUE(mono.waitFor(statusLineShown));
    EXPECT_FALSE(colourParameters(colour.styled()).empty());  // the check sees colours where they are
    EXPECT_EQ(colourParameters(mono.styled()), std::vector<int>{});
    EXPECT_EQ(mono.lines(), jsonStrings(run({}, "--display mono"), "screen"));
}

TEST_F(InTmux, TheBellIsTheTerminalsBell) {
    TmuxPane pane(viewerScript(""), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    pane.sendKeys("f");
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 24 && l[24].find("Find:") != std::string::npos;
    }));
    EXPECT_EQ(pane.format("#{window_bell_flag}"), "0");
    pane.sendKeys("nowhere Enter");  // found nowhere: the bell rings
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    for (int i = 0; i < 100 && pane.format("#{window_bell_flag}") != "1"; ++i) support::sleepMillis(20);
    EXPECT_EQ(pane.format("#{window_bell_flag}"), "1");
}

}  // namespace
