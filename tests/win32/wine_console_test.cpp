// The Windows half under Wine, in the terminal that starts it (tmux): what
// the console shows is what the emulated PC shows after the same keys; the
// copy is UTF-8 with CR LF; every ending gives the exit code DOS would.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "exe_document.hpp"
#include "tests/terminal/in_tmux.hpp"

namespace {

using exetest::env;
using exetest::ExeDocument;
using exetest::readFile;
using support::shellQuote;
using support::TmuxPane;

// Each test starts DOC.EXE in a pane, waits until the screen shows it is ready, sends keys and at
// last reads the exit code from the file "status". Keys are sent only after such a wait, because
// Wine may take long to start.
class WineConsole : public ExeDocument {
protected:
    void SetUp() override {
        // Looked up before the base class sets up: GTEST_SKIP returns from here, so without Wine
        // no document is made.
        wine_ = env("WINE");
        if (wine_.empty()) GTEST_SKIP() << "Wine is not installed (scripts/setup.sh test installs wine64)";
        ExeDocument::SetUp();
    }

    // DOC.EXE under Wine in a pane; its exit status goes to the file "status".
    std::string wineScript() {
        // The ';' before echo lets a failing exit code reach the file too. The sleep keeps the
        // pane open after the viewer has ended, so that its last screen can still be read.
        return "cd " + shellQuote(dir_) + " && " + shellQuote(wine_) + " ./DOC.EXE" +
               " 2>/dev/null; echo $? > status; exec sleep 60";
    }

    // The screen the emulated PC shows after the same tokens.
    std::vector<std::string> pcScreen(const std::string& tokens) {
        std::string json;
        // Each call plays DOC.EXE from its start, so the tokens must hold the whole way to the
        // wanted screen. They pass through a shell, which is why quoted text needs a second pair
        // of quotes.
        EXPECT_EQ(tool("run DOC.EXE " + tokens, &json), 0);
        return termtest::jsonStrings(json, "screen");
    }

    static std::vector<std::string> firstRows(std::vector<std::string> lines) {
        // Exactly 25 rows come back: a shorter capture is filled up with empty ones, so row 0
        // exists even for an empty pane.
        lines.resize(25);
        for (std::string& line : lines)
            while (!line.empty() && line.back() == ' ') line.pop_back();
        return lines;
    }

    // The shell creates the file before echo writes to it, so only the newline shows that the code
    // is complete. The default of 20 seconds makes 400 looks, 50 ms apart.
    bool waitForStatus(double seconds = 20) {
        for (int waited = 0; waited < seconds * 1000; waited += 50) {
            if (readFile(dir_ + "/status").find('\n') != std::string::npos) return true;
            support::sleepMillis(50);
        }
        return false;
    }

    std::string wine_;
};

// The status line is the 25th row, index 24; the size is checked first as a capture may have fewer
// rows. The tests take it as the sign that the viewer shows a page, at the start and again after a
// prompt.
bool statusLineShown(const std::vector<std::string>& l) {
    return l.size() > 24 && l[24].find("ESC:Exit") != std::string::npos;
}

TEST_F(WineConsole, ShowsWhatThePcShowsKeyAfterKey) {
    TmuxPane pane(wineScript(), 25, 80);
    ASSERT_TRUE(pane.started());
    // Wine's first start in a new prefix makes the prefix: slow.
    ASSERT_TRUE(pane.waitFor(statusLineShown, 120)) << "the first page never showed";
    EXPECT_EQ(firstRows(pane.lines()), pcScreen(""));
    struct Step {
        const char* keys;    // for tmux
        const char* tokens;  // for selfdoc run (through sh), all of them so far
    };
    // The pane carries its state from step to step while the emulated PC begins anew, so keys
    // holds only what is new and tokens repeats everything before it.
    const Step steps[] = {
        {"PgDn", "PgDn"},
        {"F1", "PgDn F1"},
        {"Escape", "PgDn F1 Esc"},
        {"PgUp f", "PgDn F1 Esc PgUp \"'f'\""},
        {"z e b r a Enter", "PgDn F1 Esc PgUp \"'f'\" \"'zebra'\" Enter"},
    };
    for (const Step& step : steps) {
        pane.sendKeys(step.keys);
        const std::vector<std::string> wanted = pcScreen(step.tokens);
        EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return firstRows(l) == wanted; }, 5))
            << "after " << step.tokens << ": the pane shows\n"
            << ::testing::PrintToString(firstRows(pane.lines())) << "\nthe PC\n" << ::testing::PrintToString(wanted);
    }
    // 41 is the terminal code for a red background; plain lines() would not show it.
    EXPECT_NE(pane.styled().find("41m"), std::string::npos) << "the match in its colours";
    pane.sendKeys("Escape");
    ASSERT_TRUE(waitForStatus());
    EXPECT_EQ(readFile(dir_ + "/status"), "0\n");
    // The console put back: the viewer's screen is gone, the shell's own output follows.
    EXPECT_EQ(firstRows(pane.lines())[0].find("The first line"), std::string::npos);
}

TEST_F(WineConsole, AltFWritesTheCopyAsUtf8WithCrLf) {
    TmuxPane pane(wineScript(), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown, 120));
    // tmux writes Alt-F as M-f. The 'y' must wait for the prompt, or it could arrive as a key of
    // the page.
    pane.sendKeys("M-f");
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        for (const std::string& line : l)
            if (line.find("Text Copy") != std::string::npos) return true;
        return false;
    }, 5));
    pane.sendKeys("y");
    ASSERT_TRUE(pane.waitFor(statusLineShown, 5));
    // The returned status line says that the prompt is over; the pause leaves the file time to be
    // complete.
    support::sleepMillis(200);
    const std::string copy = readFile(dir_ + "/README.TXT");
    std::string expected;
    ASSERT_EQ(tool("text DOC.EXE", &expected), 0);
    // The expected file is the UTF-8 byte order mark, then the tool's text with each LF made CR
    // LF: "a\n" becomes EF BB BF 61 0D 0A.
    std::string crlf = "\xEF\xBB\xBF";
    for (char c : expected) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(copy, crlf);
    pane.sendKeys("Escape");
    ASSERT_TRUE(waitForStatus());
    EXPECT_EQ(readFile(dir_ + "/status"), "0\n");
}

TEST_F(WineConsole, ACopyNeverTakesThePlaceOfAFile) {
    { std::ofstream(dir_ + "/README.TXT") << "mine"; }
    TmuxPane pane(wineScript(), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown, 120));
    pane.sendKeys("M-f");
    support::sleepMillis(300);
    pane.sendKeys("y");
    EXPECT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 12 && l[12].find("Copied to README.1: README.TXT is there.") != std::string::npos;
    }, 5)) << ::testing::PrintToString(pane.lines());
    EXPECT_EQ(readFile(dir_ + "/README.TXT"), "mine");
    EXPECT_EQ(readFile(dir_ + "/README.1").substr(0, 3), "\xEF\xBB\xBF");
    // The first Escape only takes away the message. The second leaves the viewer, and is sent once
    // the status line is back.
    pane.sendKeys("Escape");
    ASSERT_TRUE(pane.waitFor(statusLineShown, 5));
    pane.sendKeys("Escape");
    ASSERT_TRUE(waitForStatus());
    EXPECT_EQ(readFile(dir_ + "/status"), "0\n");
}

TEST_F(WineConsole, PrintingWithoutAPrinterEndsWithTheWriteError) {
    // Wine's prefix has no default printer: the first write to the printer fails.
    TmuxPane pane(wineScript(), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown, 120));
    pane.sendKeys("M-h");
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        for (const std::string& line : l)
            if (line.find("Printer ready?") != std::string::npos) return true;
        return false;
    }, 5)) << ::testing::PrintToString(pane.lines());
    pane.sendKeys("y");
    // No Escape is sent here: the failed write itself must end the program, with 1.
    ASSERT_TRUE(waitForStatus());
    EXPECT_EQ(readFile(dir_ + "/status"), "1\n");
}

TEST_F(WineConsole, RedirectedStandardOutputTakesWhatDosWritesToHandleOne) {
    TmuxPane pane("cd " + shellQuote(dir_) + " && " + shellQuote(wine_) +
                      " ./DOC.EXE /s > out 2>/dev/null; echo $? > status; exec sleep 60",
                  25, 80);
    ASSERT_TRUE(pane.started());
    // Standard output goes to a file, so the pane has no status line to wait for. The first 100
    // bytes in "out" stand for it, awaited for up to 30 seconds, and the pauses let the rest
    // follow.
    for (int waited = 0; waited < 30000 && readFile(dir_ + "/out").size() < 100; waited += 50) support::sleepMillis(50);
    support::sleepMillis(300);
    pane.sendKeys("PgDn");
    support::sleepMillis(300);
    pane.sendKeys("Escape");
    ASSERT_TRUE(waitForStatus());
    EXPECT_EQ(readFile(dir_ + "/status"), "0\n");
    std::string json;
    // The tail begins with a space, as DOS keeps the one after the program's name. The dump gives
    // stdout in hex, so unhex comes before the byte-for-byte comparison.
    ASSERT_EQ(tool("run DOC.EXE --tail \" /s\" PgDn Esc", &json), 0);
    EXPECT_EQ(readFile(dir_ + "/out"), termtest::unhex(termtest::jsonField(json, "stdout")));
}

TEST_F(WineConsole, KeysFromAPipeEndWithItsEndAsEsc) {
    // PgDn as 00h 51h, then the pipe's end, which reads as Esc.
    TmuxPane pane("cd " + shellQuote(dir_) + " && printf '\\000Q' | " + shellQuote(wine_) +
                      " ./DOC.EXE /s > out 2>/dev/null; echo $? > status; exec sleep 60",
                  25, 80);
    ASSERT_TRUE(pane.started());
    // The exit code of a pipeline is that of its last command, so "status" holds Wine's and not
    // printf's. The wait is long because it includes Wine's start.
    ASSERT_TRUE(waitForStatus(120));
    EXPECT_EQ(readFile(dir_ + "/status"), "0\n");
    std::string json;
    ASSERT_EQ(tool("run DOC.EXE --tail \" /s\" PgDn Esc", &json), 0);
    EXPECT_EQ(readFile(dir_ + "/out"), termtest::unhex(termtest::jsonField(json, "stdout")));
}

TEST_F(WineConsole, CtrlCEndsAsDosBreakWith130) {
    TmuxPane pane(wineScript(), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown, 120));
    pane.sendKeys("C-c");
    ASSERT_TRUE(waitForStatus());
    // 130 is 128 + 2, the number a shell gives for an end by SIGINT.
    EXPECT_EQ(readFile(dir_ + "/status"), "130\n");
}

TEST_F(WineConsole, ASmallWindowGetsTheNoticeOfTheSizeItNeeds) {
    // TmuxPane takes rows before columns, while the notice names columns first: 20, 60 here is "60
    // x 20" there.
    TmuxPane pane(wineScript(), 20, 60);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        // This row has 58 characters; " is" would make 61, one more than the window's 60, so the
        // notice goes on in the next row.
        return !l.empty() && l[0] == "This document needs a window of at least 80 x 25 (this one";
    }, 120)) << ::testing::PrintToString(pane.lines());
    EXPECT_EQ(pane.lines()[1], "is 60 x 20).");
    pane.sendKeys("Escape");
    ASSERT_TRUE(waitForStatus());
    EXPECT_EQ(readFile(dir_ + "/status"), "0\n");
}

}  // namespace
