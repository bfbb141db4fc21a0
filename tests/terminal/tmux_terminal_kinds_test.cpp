// Every ending leaves the pane as a pager leaves it, whatever the terminal's
// description says (TERM), in tmux. With an alternate screen: the screen and
// the cursor as they were, the shell going on under its command. Without
// one: the PC's last screen stays, and the shell goes on at the start of a
// clean line below all of it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "in_tmux.hpp"

namespace {

using support::capture;
using termtest::Ending;
using termtest::ENDINGS;
using termtest::InTmux;
using termtest::jsonField;
using termtest::jsonStrings;
using termtest::readFile;
using support::shellQuote;
using termtest::statusLineShown;
using support::TmuxPane;

struct Kind {
    const char* term;
    bool alternateScreen;
    bool title;  // the window title shows the page, and the shell's comes back
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.term; }

const Kind KINDS[] = {
    {"xterm-256color", true, true},  // mode 1049: the cursor saved with the screen, the titles by its own push
    {"xterm-mono", true, true},      // ESC 7 and mode 47, ESC 8 on leaving
    {"selfdoc-alt47", true, false},  // mode 47 alone: no cursor saved at all (made below)
    {"screen", true, true},          // in tmux, which keeps titles on a stack
    {"vt100", false, false},
    {"linux", false, false},
};

constexpr int PANE_ROWS = 30;

class KindsInTmux : public InTmux {
protected:
    // A terminal description of our own, for a kind no common one has.
    void SetUp() override {
        InTmux::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(dir_ + "/alt47.src") << "selfdoc-alt47|an alternate screen that saves no cursor,\n"
                                              "\tsmcup=\\E[?47h, rmcup=\\E[2J\\E[?47l, use=xterm-mono,\n";
        int status = -1;
        capture("tic -o " + shellQuote(dir_ + "/terminfo") + " " + shellQuote(dir_ + "/alt47.src") + " 2>&1", &status);
        ASSERT_EQ(status, 0) << "tic could not compile the description";
    }

    // Two lines of the shell's, the viewer on a terminal of this kind, the shell after it.
    std::string script(const Kind& kind, const std::string& viewArgs = "") const {
        return "printf '\\033]2;%s\\007' " + shellQuote(SHELL_TITLE) + " && cd " + shellQuote(dir_) +
               " && printf 'one\\ntwo\\n' && stty -g > before && TERMINFO=" +
               shellQuote(dir_ + "/terminfo") + " TERM=" + kind.term + " sh -c 'echo $$ > pid; exec \"$0\" view doc " +
               viewArgs + "' " + shellQuote(bin_) + "; echo \"status $?\"; stty -g > after; exec sleep 60";
    }
};

class TerminalKinds : public KindsInTmux, public ::testing::WithParamInterface<std::tuple<Kind, Ending>> {};
class SyntaxTextKinds : public KindsInTmux, public ::testing::WithParamInterface<Kind> {};

TEST_P(TerminalKinds, LeaveThePaneAsAPagerDoes) {
    const auto& [kind, ending] = GetParam();
    TmuxPane pane(script(kind), PANE_ROWS, 100);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown)) << ::testing::PrintToString(pane.lines());
    EXPECT_EQ(pane.format("#{pane_title}"), kind.title ? "doc: page 1 of 5" : SHELL_TITLE);
    ASSERT_NO_FATAL_FAILURE(endViewer(pane, ending));
    EXPECT_EQ(readFile(dir_ + "/after"), readFile(dir_ + "/before")) << "the terminal's modes";
    EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{keypad_flag}"), "0 1 0 0");
    EXPECT_EQ(pane.format("#{pane_title}"), SHELL_TITLE);

    std::vector<std::string> want;
    if (kind.alternateScreen) {
        // The shell's lines, then what DOS wrote at a break, then the shell under them.
        want = {"one", "two"};
        if (ending.status == 130) want.push_back("^C");
    } else {
        // The PC's last screen, then the shell below the last row that shows
        // anything (a glyph or a background), and not above the PC's cursor.
        const std::string json = run(ending.runTokens[0] ? std::vector<std::string>{ending.runTokens}
                                                         : std::vector<std::string>{});
        want = jsonStrings(json, "screen");
        const std::vector<std::string> attrs = jsonStrings(json, "attrs");
        ASSERT_EQ(want.size(), 25u);
        ASSERT_EQ(attrs.size(), 25u);
        const auto shows = [&](std::size_t row) {
            if (!want[row].empty()) return true;
            for (std::size_t i = 0; i < attrs[row].size(); i += 2)
                if (attrs[row][i] != '0') return true;
            return false;
        };
        std::size_t used = want.size();
        while (used > 0 && !shows(used - 1)) --used;
        const std::size_t cursorRow = termtest::parsedDump(json)["cursor"]["row"].get<std::size_t>();
        want.resize(std::max(used, cursorRow));
    }
    if (ending.status == 128 + SIGTERM) want.push_back("Terminated");  // the shell's word for it
    want.push_back("status " + std::to_string(ending.status));
    want.resize(PANE_ROWS);
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == want; }))
        << ::testing::PrintToString(pane.lines()) << "\nwanted " << ::testing::PrintToString(want);
}

// The viewer refuses the switch before it draws anything: its words stand
// under the command on every kind, and the shell goes on under them.
TEST_P(SyntaxTextKinds, StaysUnderTheCommand) {
    TmuxPane pane(script(GetParam(), "/x"), PANE_ROWS, 100);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(waitForFile("after")) << "the viewer did not end";
    EXPECT_EQ(readFile(dir_ + "/after"), readFile(dir_ + "/before")) << "the terminal's modes";
    const std::vector<std::string> lines = pane.lines();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "two");
    EXPECT_EQ(lines[2], "");  // the banner begins with CR LF
    EXPECT_EQ(lines[3].rfind("Com File generated by", 0), 0u) << lines[3];
    std::size_t words = 4;
    while (words < lines.size() && lines[words] != "Unknown Parameter.") ++words;
    ASSERT_LT(words + 1, lines.size()) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[words + 1], "status 1");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SyntaxTextKinds, ::testing::ValuesIn(KINDS), [](const auto& info) {
    std::string name = info.param.term;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

INSTANTIATE_TEST_SUITE_P(Kinds, TerminalKinds, ::testing::Combine(::testing::ValuesIn(KINDS), ::testing::ValuesIn(ENDINGS)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).term) + "_" +
                                                std::get<1>(info.param).name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
