// selfdoc in tmux: every ending leaves the pane's terminal as it was, a stop
// gives it back for the while, and the standard streams work as DOS's did.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "in_tmux.hpp"

namespace {

using support::capture;
using termtest::Ending;
using termtest::InTmux;
using termtest::jsonField;
using termtest::jsonStrings;
using termtest::rawBytes;
using termtest::readFile;
using support::shellQuote;
using termtest::printQuestionShown;
using termtest::statusLineShown;
using support::TmuxPane;
using termtest::unhex;

using termtest::Starter;
using termtest::StartedInTmux;

// Runs the same check for each pairing of an ending with a way of starting the viewer; the tuple
// holds the ending first and the starter second.
class EndingsInTmux : public InTmux, public ::testing::WithParamInterface<std::tuple<Ending, Starter>> {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that the base already sees which starter this case
        // uses.
        itself_ = std::get<1>(GetParam()).itself;
        InTmux::SetUp();
    }
};

TEST_P(EndingsInTmux, LeaveThePaneAsItWas) {
    // The pane is larger than the 25 rows of the document's screen, so the status line is looked
    // for at index 24 and not on the pane's last row.
    TmuxPane pane(viewerScript(""), 30, 100);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 24 && l[24].find("ESC:Exit") != std::string::npos;
    }));
    // tmux expands each flag to 0 or 1 in this order, so the two expected strings below are read
    // by position.
    const std::string modes = "#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_all_flag} "
                              "#{mouse_button_flag} #{mouse_standard_flag} #{mouse_sgr_flag} "
                              "#{mouse_utf8_flag} #{keypad_cursor_flag} #{keypad_flag}";
    // By position: alternate screen on, cursor hidden, mouse any and all on, button and standard
    // off, SGR reports on, UTF-8 reports off, both keypad modes on.
    EXPECT_EQ(pane.format(modes), "1 0 1 1 0 0 1 0 1 1");  // what the viewer set up
    EXPECT_EQ(pane.format("#{pane_title}"), "doc: page 1 of 5");
    const Ending& ending = std::get<0>(GetParam());
    // A fatal failure inside a helper only returns from the helper; without this wrapper the test
    // would go on to compare files the viewer's end has not yet written.
    ASSERT_NO_FATAL_FAILURE(endViewer(pane, ending));
    EXPECT_EQ(std::atoi(readFile(dir_ + "/status").c_str()), ending.status);
    EXPECT_EQ(readFile(dir_ + "/after"), readFile(dir_ + "/before"));
    // Of the ten flags only the second, the visible cursor, may be left on.
    EXPECT_EQ(pane.format(modes), "0 1 0 0 0 0 0 0 0 0");
    EXPECT_EQ(pane.format("#{pane_title}"), SHELL_TITLE);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingsInTmux,
                         ::testing::Combine(::testing::ValuesIn(termtest::ENDINGS), ::testing::ValuesIn(termtest::STARTERS)),
                         [](const auto& info) {
                             // The two names are joined into the case's name, which gtest requires
                             // to be unique within the suite.
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// The shell's $? after a pipeline is that of its last command, here the viewer and not printf. The
// closing sleep keeps the pane alive, so its format can still be asked for after the viewer has
// ended.
TEST_F(InTmux, RedirectedStreamsCarryTheKeyboardAndHandleOne) {
    // Keys from a pipe (PgDn as 00h 51h, then the pipe's end as Esc), pages
    // through standard output into a file, the screen still in the pane.
    TmuxPane pane("cd " + shellQuote(dir_) + " && printf '\\000Q' | " + shellQuote(bin_) +
                      " view doc /s > out; echo $? > status; exec sleep 60",
                  25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(waitForFile("status"));
    EXPECT_EQ(readFile(dir_ + "/status"), "0\n");
    // The headless run is given Esc as a key of its own, where the pane's viewer meets the end of
    // the pipe. Its output comes back as hex in the JSON, hence unhex before the bytes are
    // compared.
    const std::string json = run({"PgDn", "Esc"}, "--tail ' /s'");
    EXPECT_EQ(readFile(dir_ + "/out"), unhex(jsonField(json, "stdout")));
    EXPECT_EQ(pane.format("#{alternate_on}"), "0");
}

TEST_P(StartedInTmux, TheTextCopyIsWrittenInTheCurrentDirectory) {
    TmuxPane pane(viewerScript(""), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    pane.sendKeys("M-f");
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 10 && l[10].find("continue?") != std::string::npos;
    }));
    pane.sendKeys("y");
    // The headless run gets a directory of its own, so its README.TXT is kept apart from the one
    // the pane's viewer writes.
    capture("mkdir " + shellQuote(dir_ + "/run"));
    const std::string json = run({"Alt-F", "'y'"}, "--dir " + shellQuote(dir_ + "/run"));
    const std::string want = unhex(jsonField(json, "README.TXT"));
    // An empty expected text would let the comparison below pass on an empty file.
    ASSERT_FALSE(want.empty()) << json;
    // Polls for the whole content, not for the file's existence, since a file may be seen half
    // written; 250 turns of 20 ms give it about 5 seconds.
    for (int i = 0; i < 250 && readFile(dir_ + "/README.TXT") != want; ++i) support::sleepMillis(20);
    EXPECT_EQ(readFile(dir_ + "/README.TXT"), want);
    // A copy to read where it lands: the text as `selfdoc text` writes it,
    // UTF-8 with LF line ends (the document's tabs as blanks).
    EXPECT_EQ(readFile(dir_ + "/README.TXT"), capture(shellQuote(bin_) + " text " + shellQuote(dir_ + "/doc")));
    EXPECT_EQ(readFile(dir_ + "/README.TXT").find('\r'), std::string::npos);
}

TEST_P(StartedInTmux, TheSyntaxTextStaysOnTheNormalScreen) {
    TmuxPane pane(viewerScript("/x"), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(waitForFile("after"));
    EXPECT_EQ(readFile(dir_ + "/status"), "1\n");
    const std::vector<std::string> shown = pane.lines();
    std::string text;
    // The rows are joined so that the searches do not depend on which row the text lands on.
    for (const auto& line : shown) text += line + "\n";
    EXPECT_NE(text.find("Unknown Parameter."), std::string::npos) << text;
    EXPECT_NE(text.find("Syntax:"), std::string::npos) << text;
    EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag}"), "0 1");
}

TEST_P(StartedInTmux, ASignalWhilePrintingStopsTheJobUnprinted) {
    // A slow spool, which would go on printing what it has been given.
    capture("mkdir " + shellQuote(dir_ + "/bin"));
    std::ofstream(dir_ + "/bin/lp") << "#!/bin/sh\necho $$ > " + dir_ + "/spool\n"
                                    << "while read -r line; do sleep 0.001; done\n";
    capture("chmod +x " + shellQuote(dir_ + "/bin/lp"));
    std::ofstream text(dir_ + "/long.txt");
    for (int i = 0; i < 20000; ++i) text << "line " << i << " of a long document to print\n";
    // The stream lives until the test ends, so it must be closed here for the build to read the
    // complete text.
    text.close();
    capture(shellQuote(bin_) + " build " + shellQuote(dir_ + "/long.txt") + " -o " + shellQuote(dir_ + "/long"));
    // The inner shell writes its pid and then execs, which keeps the pid, so the file names the
    // process to signal. The outer shell stays behind to record the exit status.
    TmuxPane pane("cd " + shellQuote(dir_) + " && PATH=" + shellQuote(dir_ + "/bin") +
                      ":$PATH sh -c 'echo $$ > pid; exec " + scriptCommand("long") + "' " + shellQuote(bin_) +
                      "; echo $? > status; exec sleep 60",
                  25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    pane.sendKeys("M-h");
    ASSERT_TRUE(pane.waitFor(printQuestionShown));
    pane.sendKeys("y");
    ASSERT_TRUE(waitForFile("pid"));
    ASSERT_TRUE(waitForFile("spool"));
    support::sleepMillis(200);  // the pipe to the spool fills up
    // The signal goes to that one process and not to its group, so the spool does not get it from
    // here.
    kill(std::atoi(readFile(dir_ + "/pid").c_str()), SIGTERM);
    ASSERT_TRUE(waitForFile("status"));
    // A shell reports 128 plus the signal's number: SIGTERM is 15, so the file holds 143.
    EXPECT_EQ(readFile(dir_ + "/status"), std::to_string(128 + SIGTERM) + "\n");
    // In /proc/PID/stat the state letter follows the command name in parentheses. The name may
    // itself hold a parenthesis, so the last one is sought, and 2 more skips it and the blank.
    const std::string spool = "/proc/" + std::to_string(std::atoi(readFile(dir_ + "/spool").c_str())) + "/stat";
    const auto spoolRuns = [&] {
        const std::string stat = readFile(spool);
        // An empty read counts as a process that is gone, and Z as one that has ended but has not
        // been waited for yet.
        return !stat.empty() && stat[stat.rfind(')') + 2] != 'Z';
    };
    // One second at most, far less than the 20 the spool would need to finish by itself.
    for (int i = 0; i < 50 && spoolRuns(); ++i) support::sleepMillis(20);
    EXPECT_FALSE(spoolRuns()) << "the spool goes on printing half the document";
}

TEST_P(StartedInTmux, ASpoolThatRefusesTheJobIsTold) {
    // The spool takes every byte and then refuses the job, as lp without a printer does.
    capture("mkdir " + shellQuote(dir_ + "/bin"));
    // cat reads the job to its end, so no write to the pipe fails; the refusal shows only in the
    // exit status and on standard error.
    std::ofstream(dir_ + "/bin/lp") << "#!/bin/sh\ncat > /dev/null\necho 'lp: no default destination' >&2\nexit 1\n";
    capture("chmod +x " + shellQuote(dir_ + "/bin/lp"));
    TmuxPane pane("cd " + shellQuote(dir_) + " && PATH=" + shellQuote(dir_ + "/bin") + ":$PATH " +
                      viewCommand("doc") + "; echo \"status $?\"; exec sleep 60",
                  25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    pane.sendKeys("M-h");
    ASSERT_TRUE(pane.waitFor(printQuestionShown));
    pane.sendKeys("y");
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    for (int i = 0; i < 100 && pane.format("#{window_bell_flag}") != "1"; ++i) support::sleepMillis(20);
    EXPECT_EQ(pane.format("#{window_bell_flag}"), "1");
    pane.sendKeys("Escape");
    // The message is expected once Escape has ended the viewer, in the first row, with the shell's
    // echo right below it. The status is 0: a refused job does not make the viewer itself fail.
    EXPECT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 1 && l[0].rfind("selfdoc: printing failed: ", 0) == 0 &&
               l[0].find("no default destination") != std::string::npos && l[1] == "status 0";
    })) << ::testing::PrintToString(pane.lines());
}

TEST_P(StartedInTmux, AWriteErrorIsToldOnTheNormalScreen) {
    // No print spool on the PATH: the first printer write fails.
    TmuxPane pane("cd " + shellQuote(dir_) + " && env PATH=/nonexistent " + viewCommand("doc") +
                      "; echo \"status $?\"; exec sleep 60",
                  25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 24 && l[24].find("ESC:Exit") != std::string::npos;
    }));
    // Unlike a spool that refuses the job at its end, a failed write ends the viewer by itself
    // with status 1, so no Escape is sent here.
    pane.sendKeys("M-h");
    ASSERT_TRUE(pane.waitFor(printQuestionShown));
    pane.sendKeys("y");
    // The viewer's message, then why the spool failed.
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) {
        return l.size() > 3 && l[0] == "DOS Write Error." &&
               l[1].rfind("selfdoc: printing failed: no lp command", 0) == 0 && l[2] == "status 1";
    })) << ::testing::PrintToString(pane.lines());
    EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag}"), "0 1");
}

TEST_P(StartedInTmux, CtrlZStopsWithTheTerminalGivenBack) {
    TmuxPane pane(viewerScript(""), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    ASSERT_TRUE(waitForFile("pid"));
    const std::string pid = readFile(dir_ + "/pid");
    // Gives the state letter of the viewer's process, or '?' when there is none to read. With an
    // empty text rfind returns npos, and npos + 2 wraps round to 1, which is still not below the
    // size of 0.
    const auto state = [&] {
        const std::string stat = readFile("/proc/" + std::to_string(std::atoi(pid.c_str())) + "/stat");
        return stat.size() > stat.rfind(')') + 2 ? stat[stat.rfind(')') + 2] : '?';
    };
    pane.sendKeys("C-z");
    // T is the state of a stopped process. The terminal may be looked at only after it is reached,
    // as the viewer might otherwise still be giving it back.
    for (int i = 0; i < 250 && state() != 'T'; ++i) support::sleepMillis(20);
    ASSERT_EQ(state(), 'T');
    EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag} #{mouse_any_flag}"), "0 1 0");
    EXPECT_EQ(pane.format("#{pane_title}"), SHELL_TITLE);
    // Nothing in the pane resumes the viewer, so the test sends the SIGCONT that a shell's fg
    // would send.
    kill(std::atoi(pid.c_str()), SIGCONT);
    EXPECT_TRUE(pane.waitFor(statusLineShown));
    EXPECT_EQ(pane.format("#{alternate_on} #{mouse_any_flag}"), "1 1");
    EXPECT_EQ(pane.format("#{pane_title}"), "doc: page 1 of 5");
    pane.sendKeys("NPage");
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) {
        // The headless run is repeated at each poll, so a turn of this wait takes longer than its
        // 20 ms sleep.
        return l == jsonStrings(run({"PgDn"}), "screen");
    }));
    EXPECT_EQ(pane.format("#{pane_title}"), "doc: page 2 of 5");

    // Stopped from outside while the page field shows its cursor: back with the cursor.
    pane.sendKeys("4");
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 24 && l[24].find("Page:") != std::string::npos;
    }));
    EXPECT_EQ(pane.format("#{cursor_flag}"), "1");
    // This stop comes as a signal and not as a key, and the test waits for T again before it
    // continues the process.
    kill(std::atoi(pid.c_str()), SIGTSTP);
    for (int i = 0; i < 250 && state() != 'T'; ++i) support::sleepMillis(20);
    ASSERT_EQ(state(), 'T');
    kill(std::atoi(pid.c_str()), SIGCONT);
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) {
        return l == jsonStrings(run({"PgDn", "'4'"}), "screen");
    }));
    // The pane's text can match before the cursor is shown again, so the flag gets a wait of its
    // own, about 2 seconds.
    for (int i = 0; i < 100 && pane.format("#{cursor_flag}") != "1"; ++i) support::sleepMillis(20);
    // tmux counts from 0, so 24,51 is the 25th row and the 52nd column.
    EXPECT_EQ(pane.format("#{cursor_flag} #{cursor_y},#{cursor_x}"), "1 24,51");
}

// The keys are given with their length, 2, because a string built from the literal alone would end
// at its leading zero byte.
TEST_F(InTmux, WithoutATerminalRedirectedStreamsStillRun) {
    // As a DOS program under a batch file: keys from a file, pages into another.
    std::ofstream(dir_ + "/keys", std::ios::binary) << std::string("\0Q", 2);
    int status = -1;
    // setsid starts the viewer in a new session, which has no controlling terminal, and -w passes
    // its exit status on. Standard error goes into the same file, so a stray message would break
    // the comparison below.
    capture("cd " + shellQuote(dir_) + " && setsid -w " + shellQuote(bin_) + " view doc /s < keys > out 2>&1",
            &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(dir_ + "/out"), unhex(jsonField(run({"PgDn", "Esc"}, "--tail ' /s'"), "stdout")));
}

TEST_F(InTmux, WithoutATerminalTheViewerSaysSo) {
    int status = -1;
    // The order of the redirections matters: standard error is first sent to where standard output
    // goes, the captured pipe, and only then is standard output dropped. So err holds the error
    // text alone.
    const std::string err = capture("setsid -w " + shellQuote(bin_) + " view " + shellQuote(dir_ + "/doc") +
                                        " </dev/null 2>&1 >/dev/null",
                                    &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("selfdoc text"), std::string::npos) << err;
}

// Runs each StartedInTmux test once for every starter, with the starter's name as the case's name.
INSTANTIATE_TEST_SUITE_P(Starters, StartedInTmux, ::testing::ValuesIn(termtest::STARTERS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
