// The terminal misbehaves: the viewer is stopped and continued, its terminal
// goes away, input floods in, the window is resized again and again.
#include <signal.h>

#include <fstream>
#include <random>
#include <thread>

#include "fault_fixture.hpp"

namespace faults {
namespace {

using namespace std::chrono_literals;

char processState(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return '?';
    return line[line.rfind(')') + 2];
}

class TerminalFaultTest : public FaultTest {};

TEST_F(TerminalFaultTest, StopGivesTheTerminalBackAndContinueTakesItAgain) {
    start(document(60));
    waitForScreen("ESC:Exit");
    const std::string viewing = pane_->modes();

    ASSERT_EQ(kill(pane_->pid(), SIGTSTP), 0);
    ASSERT_TRUE(support::waitUntil([&] { return processState(pane_->pid()) == 'T'; })) << "not stopped";
    EXPECT_EQ(pane_->modes(), pane_->modesBefore()) << "the terminal is not given back while stopped";

    ASSERT_EQ(kill(pane_->pid(), SIGCONT), 0);
    ASSERT_TRUE(support::waitUntil([&] { return pane_->modes() == viewing; })) << pane_->modes();
    waitForScreen("line 0 of a document");
    pane_->sendKeys("PageDown");
    waitForScreen("line 24 of a document");
    pane_->sendKeys("Escape");
    expectCleanEnd();
    EXPECT_EQ(pane_->exitStatus(), 0);
}

TEST_F(TerminalFaultTest, TerminalGoneEndsTheViewerWithoutASpin) {
    start(document(60));
    waitForScreen("ESC:Exit");
    pane_->killPane();
    // A viewer that went on reading a terminal that is gone would spin forever.
    EXPECT_TRUE(support::waitUntil([&] { return !pane_->running(); }, 10s)) << "the viewer outlived its terminal";
}

// Keys and mouse reports as a terminal sends them, none of which leaves the
// viewer: Esc, the right button and Ctrl-C are kept out until the end.
std::vector<std::string> randomInput(std::size_t count, unsigned seed) {
    static const char* const KEYS[] = {
        "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[5~", "\x1b[6~", "\x1b[H", "\x1b[F",
        "\x1b[1~", "\x1b[4~", "\x1b[2~", "\x1b[3~", "\x1bOQ", "\x1bOR", "\x1b[18~", "\x1b[19~",
        "\x1b[20~", "\x1b[21~", "\x1bh", "\x1b" "f", "\x1bx", "\r", "\x7f", "\t", " ", "y", "n",
        "f", "r", "R", "F", "0", "7", "9", "a", "Z", "\xc3\xa9", "\xe2\x94\x80"};
    std::mt19937 random(seed);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned pick = random() % 10;
        if (pick < 7) {
            out.push_back(KEYS[random() % std::size(KEYS)]);
            continue;
        }
        // An SGR mouse report: left press or release, motion with a button, wheel.
        static const int BUTTONS[] = {0, 0, 32, 64, 65};
        const int button = BUTTONS[random() % std::size(BUTTONS)];
        const bool release = button == 0 && random() % 2;
        out.push_back("\x1b[<" + std::to_string(button) + ";" + std::to_string(1 + random() % 80) +
                      ";" + std::to_string(1 + random() % 25) + (release ? "m" : "M"));
    }
    return out;
}

TEST_F(TerminalFaultTest, FloodOfKeysAndMouseReports) {
    start(document(300));
    waitForScreen("ESC:Exit");
    // In pieces that end between two reports, so that no report is cut in two.
    std::string piece;
    for (const std::string& report : randomInput(100000, 9)) {
        piece += report;
        if (piece.size() < 64 * 1024) continue;
        pane_->literal(piece);
    EXPECT_TRUE(pane_->running()) << "the flood ended the viewer\nscreen:\n" << pane_->screen();
        piece.clear();
    }
    pane_->literal(piece);
    // Out of any field, question or help box: Esc cancels each, then leaves.
    ASSERT_TRUE(support::waitUntil(
        [&] {
            pane_->sendKeys("Escape");
            std::this_thread::sleep_for(200ms);
            return pane_->ended();
        },
        60s))
        << "the viewer did not come back from the flood\nscreen:\n" << pane_->screen();
    // Alt-F and y now and then too: each copy in a file of its own.
    std::vector<std::string> copies = {"README.TXT"};
    for (int n = 1; n <= 999; ++n) copies.push_back("README." + std::to_string(n));
    expectCleanEnd(copies);
    EXPECT_EQ(pane_->exitStatus(), 0);
    // Among the keys, Alt-H and y now and then: the flood did reach the viewer.
    EXPECT_GT(printJobsBegun(), 0);
}

TEST_F(TerminalFaultTest, ResizeStorm) {
    start(document(60));
    waitForScreen("ESC:Exit");
    std::mt19937 random(5);
    for (int i = 0; i < 200; ++i) {
        const int cols = 10 + random() % 200;
        pane_->resize(3 + random() % 60, cols);
    }
    pane_->resize(30, 100);
    waitForScreen("line 23 of a document");
    waitForScreen("ESC:Exit");
    pane_->sendKeys("PageDown");
    waitForScreen("line 47 of a document");
    pane_->sendKeys("Escape");
    expectCleanEnd();
    EXPECT_EQ(pane_->exitStatus(), 0);
}

// Keys typed while the window changes size: each resize wakes the wait for
// keys, and neither a key nor the last size is lost on the way.
TEST_F(TerminalFaultTest, KeysBetweenResizesAreAllTaken) {
    start(document(60));
    waitForScreen("ESC:Exit");
    for (int i = 0; i < 20; ++i) {
        pane_->resize(i % 2 == 0 ? 27 : 30, i % 2 == 0 ? 90 : 100);
        pane_->sendKeys("Down");
    }
    // A last resize with no key after it is taken too: the window is too small now.
    pane_->resize(22, 70);
    EXPECT_TRUE(support::waitUntil([&] { return screenShows("70 x 22"); })) << "the last resize was not taken";
    pane_->resize(30, 100);
    // The page from line 20, once the last frames are in.
    EXPECT_TRUE(support::waitUntil([&] {
        return screenShows("line 20 of a document") && screenShows("line 43 of a document") &&
               !screenShows("line 19 of a document") && !screenShows("line 44 of a document");
    })) << "a key or a resize was lost";
    pane_->sendKeys("Escape");
    expectCleanEnd();
    EXPECT_EQ(pane_->exitStatus(), 0);
}

}  // namespace
}  // namespace faults
