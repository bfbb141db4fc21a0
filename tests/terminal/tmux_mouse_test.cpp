// A person's mouse in a real terminal (tmux): the terminal sends a button's
// press and its release as two reports, moments apart, which the viewer reads
// in two reads. A click turns the page however long the button was down and
// whatever moved meanwhile; the right button is Esc; motion scrolls as ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_tmux.hpp"

namespace {

using termtest::jsonStrings;
using termtest::rawBytes;
using termtest::statusLineShown;
using support::TmuxPane;
using support::capture;

// The reports of one protocol the host reads, at column 10 of row 5 (both 1-based).
struct Protocol {
    const char* name;
    std::string (*report)(int button, bool release, int col, int row);
};

std::string sgr(int button, bool release, int col, int row) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) +
           (release ? "m" : "M");
}

// The normal (X10-encoded) form: a release names no button (3).
std::string x10(int button, bool release, int col, int row) {
    return std::string("\x1b[M") + static_cast<char>(32 + (release ? 3 : button)) + static_cast<char>(32 + col) +
           static_cast<char>(32 + row);
}

const Protocol PROTOCOLS[] = {{"sgr", sgr}, {"x10", x10}};
constexpr int MOTION = 32;  // added to a button: it moved while down

class MouseInTmux : public termtest::InTmux {
protected:
    // The screen of the headless run after `tokens`.
    std::vector<std::string> screenAfter(const std::vector<std::string>& tokens) {
        return jsonStrings(run(tokens), "screen");
    }
};

TEST_F(MouseInTmux, AClickTurnsThePageHoweverLongTheButtonIsDown) {
    for (const Protocol& p : PROTOCOLS) {
        for (const int apart : {20, 150, 400}) {
            SCOPED_TRACE(std::string(p.name) + ", " + std::to_string(apart) + " ms");
            TmuxPane pane(viewerScript(""), 25, 80);
            ASSERT_TRUE(pane.started());
            ASSERT_TRUE(pane.waitFor(statusLineShown));
            // Down, a few columns to the right (no row: no scroll), up: each its own write.
            pane.sendKeys(rawBytes(p.report(0, false, 10, 5)));
            support::sleepMillis(apart / 2);
            pane.sendKeys(rawBytes(p.report(MOTION, false, 12, 5)));
            support::sleepMillis(apart / 2);
            pane.sendKeys(rawBytes(p.report(0, true, 12, 5)));
            const std::vector<std::string> want = screenAfter({"click"});
            EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == want; }))
                << ::testing::PrintToString(pane.lines());
            // And a second click, the same: the page after that.
            pane.sendKeys(rawBytes(p.report(0, false, 12, 5)));
            support::sleepMillis(apart);
            pane.sendKeys(rawBytes(p.report(0, true, 12, 5)));
            const std::vector<std::string> next = screenAfter({"click", "click"});
            EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == next; }))
                << ::testing::PrintToString(pane.lines());
        }
    }
}

// While the button is down nothing happens but what motion does: a row of
// motion is a line; the release then turns the page.
TEST_F(MouseInTmux, AHeldButtonWaitsAndMotionScrolls) {
    for (const Protocol& p : PROTOCOLS) {
        SCOPED_TRACE(p.name);
        TmuxPane pane(viewerScript(""), 25, 80);
        ASSERT_TRUE(pane.started());
        ASSERT_TRUE(pane.waitFor(statusLineShown));
        const std::vector<std::string> first = pane.lines();
        pane.sendKeys(rawBytes(p.report(0, false, 10, 5)));
        support::sleepMillis(400);
        EXPECT_EQ(pane.lines(), first);  // held: no event yet
        pane.sendKeys(rawBytes(p.report(MOTION, false, 10, 6)));
        const std::vector<std::string> moved = screenAfter({"move:16"});
        EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == moved; }))
            << ::testing::PrintToString(pane.lines());
        support::sleepMillis(150);
        pane.sendKeys(rawBytes(p.report(0, true, 10, 6)));
        const std::vector<std::string> clicked = screenAfter({"move:16", "click"});
        EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == clicked; }))
            << ::testing::PrintToString(pane.lines());
    }
}

// The right button is Esc on its press: the viewer ends, the release after it
// goes to no one.
TEST_F(MouseInTmux, ARightClickLeavesTheViewer) {
    for (const Protocol& p : PROTOCOLS) {
        for (const int apart : {20, 400}) {
            SCOPED_TRACE(std::string(p.name) + ", " + std::to_string(apart) + " ms");
            capture("rm -f " + support::shellQuote(dir_ + "/status") + " " + support::shellQuote(dir_ + "/after"));
            TmuxPane pane(viewerScript(""), 25, 80);
            ASSERT_TRUE(pane.started());
            ASSERT_TRUE(pane.waitFor(statusLineShown));
            pane.sendKeys(rawBytes(p.report(2, false, 10, 5)));
            support::sleepMillis(apart);
            pane.sendKeys(rawBytes(p.report(2, true, 10, 5)));
            ASSERT_TRUE(waitForFile("after")) << "the viewer did not end";
            EXPECT_EQ(termtest::readFile(dir_ + "/status"), "0\n");
        }
    }
}

}  // namespace
