// selfdoc in a real terminal emulator (tmux): what the pane shows after each
// key is what the headless run shows for the same keys, and every ending
// leaves the pane's terminal as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/cp437.hpp"
#include "tmux_pane.hpp"

namespace {

using termtest::capture;
using termtest::shellQuote;
using termtest::TmuxPane;

// A file that cannot be opened reads as an empty string, just like an empty one; waitForFile
// relies on this.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The strings of one array field of the run's JSON dump.
std::vector<std::string> jsonStrings(const std::string& json, const std::string& field) {
    std::vector<std::string> out;
    // Matches the dump's exact spacing of one blank between colon and bracket. A missing field
    // gives an empty vector, which the callers' size checks or comparisons then turn into a
    // failure.
    std::size_t i = json.find("\"" + field + "\": [");
    if (i == std::string::npos) return out;
    i = json.find('[', i) + 1;
    // Commas and blanks between the strings are stepped over. The strings are consumed whole
    // further down, so a ] inside one does not end the array.
    while (i < json.size() && json[i] != ']') {
        if (json[i] != '"') {
            ++i;
            continue;
        }
        std::string s;
        for (++i; i < json.size() && json[i] != '"'; ++i) {
            if (json[i] != '\\') {
                s += json[i];
                continue;
            }
            const char e = json[++i];
            if (e == 'u') {
                // The four hex digits after the u become one character in UTF-8. Adding 4 leaves
                // `i` on the last digit, and the loop's own step moves past it.
                cp437::appendUtf8(s, static_cast<char32_t>(std::stoul(json.substr(i + 1, 4), nullptr, 16)));
                i += 4;
            } else {
                // Besides \n and \t an escaped character stands for itself, which covers \" and
                // \\.
                s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
        }
        // Steps over the closing quote. Trailing blanks are then cut as TmuxPane::lines() cuts
        // them; without that, equal screens would not compare equal.
        ++i;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        out.push_back(s);
    }
    return out;
}

std::string jsonField(const std::string& json, const std::string& field) {
    std::size_t i = json.find("\"" + field + "\": ");
    if (i == std::string::npos) return "";
    // The 4 are two quotes, a colon and a blank: for row the value starts 7 characters after the
    // match.
    i += field.size() + 4;
    // The value ends at the first comma, brace or newline after its first character, so this suits
    // numbers and strings that hold none of these, such as the hex of stdout.
    const std::size_t end = json.find_first_of(",}\n", i + 1);
    std::string v = json.substr(i, end - i);
    if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

// Two digits make one byte, so 0d0a gives CR LF; an odd digit at the end is ignored.
std::string unhex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Gives each test its own directory with a freshly built document, and skips the test where the
// binary, tmux or the build cannot be used. Tests start the real viewer with viewerScript() and
// get the expected result from run(), both on that same document.
class InTmux : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("SELFDOC_BIN");
        // A skip returns from SetUp at once; `dir_` is still empty then, and TearDown leaves the
        // disk alone.
        if (bin == nullptr || bin[0] == '\0' || access(bin, X_OK) != 0)
            GTEST_SKIP() << "the selfdoc binary is not built (SELFDOC_BIN unset)";
        bin_ = bin;
        int status = -1;
        capture("tmux -V", &status);
        if (status != 0) GTEST_SKIP() << "tmux is not installed";
        char dir[] = "/tmp/selfdoc-tmux-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        std::ofstream text(dir_ + "/doc.txt");
        for (int i = 0; i < 100; ++i)
            text << "Line " << i << ": " << std::string(static_cast<std::size_t>(i % 37), '*')
                 << (i % 3 ? " the quick brown fox" : "\tjumps over the lazy dog") << "\n";
        // Flushes the text to disk before the build reads it.
        text.close();
        capture(shellQuote(bin_) + " build " + shellQuote(dir_ + "/doc.txt") + " -o " +
                    shellQuote(dir_ + "/doc") + " 2>&1",
                &status);
        if (status != 0) GTEST_SKIP() << "selfdoc build is not available";
    }

    void TearDown() override {
        // With an empty `dir_` there is nothing of this test's to remove.
        if (!dir_.empty()) capture("rm -rf " + shellQuote(dir_));
    }

    std::string run(const std::vector<std::string>& tokens, const std::string& options = "") {
        // `options` goes in unquoted so that sh splits it: --tail ' /s' arrives as two arguments,
        // the second with its leading blank. Tokens are quoted one by one, so 'n' keeps its own
        // quotes.
        std::string command = shellQuote(bin_) + " run " + shellQuote(dir_ + "/doc") + " " + options + " --";
        for (const auto& t : tokens) command += " " + shellQuote(t);
        return capture(command);
    }

    // Starts the viewer in a pane through a script that notes the terminal
    // modes before and after it and its exit status.
    std::string viewerScript(const std::string& viewArgs) {
        // The inner sh writes its pid and then becomes the viewer through exec, so the file holds
        // the viewer's pid. The binary's path comes in as $0, which avoids quoting inside quotes;
        // `viewArgs` does stand inside them and must hold no single quote. `after` is written
        // last, so once it has content `status` is complete. The sleep keeps the pane's command
        // running while a test looks at it.
        return "cd " + shellQuote(dir_) + " && stty -g > before && sh -c 'echo $$ > pid; exec \"$0\" view doc " +
               viewArgs + "' " + shellQuote(bin_) + "; echo $? > status; stty -g > after; exec sleep 60";
    }

    // The shell creates a redirected file before the command writes to it, so existing is not
    // enough and content is awaited. Gives up after 250 tries, 5 seconds of sleeping.
    bool waitForFile(const std::string& name) {
        for (int i = 0; i < 250; ++i) {
            if (access((dir_ + "/" + name).c_str(), R_OK) == 0 && !readFile(dir_ + "/" + name).empty())
                return true;
            termtest::sleepMillis(20);
        }
        return false;
    }

    std::string bin_, dir_;
};

// The bytes as tmux send-keys -H takes them: a mouse report goes to the pane as it is.
std::string rawBytes(const std::string& bytes) {
    static const char HEX[] = "0123456789abcdef";
    std::string out = "-H";
    // ESC [ becomes "-H 1b 5b". The unsigned type matters: a negative char would index outside
    // `HEX`.
    for (unsigned char b : bytes) out += std::string(" ") + HEX[b >> 4] + HEX[b & 15];
    return out;
}

TEST_F(InTmux, KeysAndMouseShowWhatTheHeadlessRunShows) {
    TmuxPane pane(viewerScript(""), 25, 80);
    ASSERT_TRUE(pane.started());
    // Each entry pairs what tmux sends with the headless run's token for the same input. A click
    // is a press and a release report, and the last mouse entry moves the pointer from row 5 to
    // row 4.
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
    // Grows with each step that sends something and is replayed in full, so an early difference
    // cannot be hidden by a later key.
    std::vector<std::string> tokens;
    for (const auto& step : steps) {
        if (!step.tmuxKeys.empty()) {
            pane.sendKeys(step.tmuxKeys);
            tokens.push_back(step.token);
        }
        const std::string json = run(tokens);
        const std::vector<std::string> want = jsonStrings(json, "screen");
        // Checked before the rows are compared, so a run that failed is shown with its output and
        // not as 25 wrong rows.
        ASSERT_EQ(want.size(), 25u) << json;
        // Polls until the screens agree or the time is up; the rows are then read again to name
        // the first that differs.
        const bool same = pane.waitFor([&](const std::vector<std::string>& seen) { return seen == want; });
        const std::vector<std::string> seen = pane.lines();
        for (std::size_t r = 0; r < want.size(); ++r)
            ASSERT_EQ(r < seen.size() ? seen[r] : "", want[r]) << "row " << r << " after " << step.token;
        ASSERT_TRUE(same);
        // The cursor shows only where the emulated one does (the page prompt's field).
        const std::size_t cursor = json.find("\"cursor\": ");
        // The flag must stand before the brace that closes the cursor's object.
        const bool visible = json.find("\"visible\": true", cursor) < json.find('}', cursor);
        if (!visible) {
            EXPECT_EQ(pane.format("#{cursor_flag}"), "0") << "after " << step.token;
            continue;
        }
        // Row and column are put together in the order in which the format below asks tmux for
        // them.
        const std::string at = jsonField(json.substr(cursor + 10), "row") + "," +
                               jsonField(json.substr(cursor + 10), "col");
        EXPECT_EQ(pane.format("#{cursor_flag} #{cursor_y},#{cursor_x}"), "1 " + at) << "after " << step.token;
    }
}

struct Ending {
    const char* name;
    const char* keys;  // tmux keys, or empty for SIGTERM
    // What the shell sees in $?: 130 for Ctrl-C is 128 + 2, the convention for SIGINT, and SIGTERM
    // gives 128 + 15 = 143.
    int status;
};

// GoogleTest finds this by argument type and prints the name where it would otherwise dump the
// struct's bytes.
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class EndingsInTmux : public InTmux, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingsInTmux, LeaveThePaneAsItWas) {
    TmuxPane pane(viewerScript(""), 30, 100);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 24 && l[24].find("ESC:Exit") != std::string::npos;
    }));
    const std::string modes = "#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_all_flag} "
                              "#{mouse_button_flag} #{mouse_standard_flag} #{mouse_sgr_flag} "
                              "#{mouse_utf8_flag} #{keypad_cursor_flag} #{keypad_flag}";
    // Checking the modes while the viewer runs gives the last check its meaning: without it, a
    // viewer that never set them would pass as well.
    EXPECT_EQ(pane.format(modes), "1 0 1 1 0 0 1 0 1 1");  // what the viewer set up
    const Ending& ending = GetParam();
    if (ending.keys[0] != '\0') {
        pane.sendKeys(ending.keys);
    } else {
        // The signal needs the viewer's pid, which the script leaves in a file.
        ASSERT_TRUE(waitForFile("pid"));
        kill(std::atoi(readFile(dir_ + "/pid").c_str()), SIGTERM);
    }
    // Written after the viewer has ended and its status is noted, so the files read below are
    // complete.
    ASSERT_TRUE(waitForFile("after")) << "the viewer did not end";
    EXPECT_EQ(std::atoi(readFile(dir_ + "/status").c_str()), ending.status);
    // stty -g prints all modes on one line, so comparing the text compares every setting.
    EXPECT_EQ(readFile(dir_ + "/after"), readFile(dir_ + "/before"));
    // Of the ten flags only the cursor's is still on.
    EXPECT_EQ(pane.format(modes), "0 1 0 0 0 0 0 0 0 0");
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingsInTmux,
                         ::testing::Values(Ending{"Esc", "Escape", 0}, Ending{"CtrlC", "C-c", 130},
                                           Ending{"Sigterm", "", 128 + SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InTmux, RedirectedStreamsCarryTheKeyboardAndHandleOne) {
    // Keys from a pipe (PgDn as 00h 51h, then the pipe's end as Esc), pages
    // through standard output into a file, the screen still in the pane.
    TmuxPane pane("cd " + shellQuote(dir_) + " && printf '\\000Q' | " + shellQuote(bin_) +
                      " view doc /s > out; echo $? > status; exec sleep 60",
                  25, 80);
    ASSERT_TRUE(pane.started());
    // A pipeline's status is that of its last command, here the viewer. It is written after the
    // viewer has ended, so `out` is complete too.
    ASSERT_TRUE(waitForFile("status"));
    EXPECT_EQ(readFile(dir_ + "/status"), "0\n");
    // The headless run gets as tokens what the pipe delivers: the two bytes for PgDn and its end
    // for Esc. Its dump holds standard output in hex, hence unhex.
    const std::string json = run({"PgDn", "Esc"}, "--tail ' /s'");
    EXPECT_EQ(readFile(dir_ + "/out"), unhex(jsonField(json, "stdout")));
    EXPECT_EQ(pane.format("#{alternate_on}"), "0");
}

TEST_F(InTmux, AWriteErrorIsToldOnTheNormalScreen) {
    // No print spool on the PATH: the first printer write fails.
    TmuxPane pane("cd " + shellQuote(dir_) + " && env PATH=/nonexistent " + shellQuote(bin_) +
                      " view doc; echo \"status $?\"; exec sleep 60",
                  25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 24 && l[24].find("ESC:Exit") != std::string::npos;
    }));
    pane.sendKeys("M-h");
    // The question has to be on the screen before it is answered.
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 10 && l[10].find("Printer ready?") != std::string::npos;
    }));
    pane.sendKeys("y");
    // These stand at the very top because the viewer drew on the alternate screen: back on the
    // normal one, nothing has been written above them.
    const std::vector<std::string> want = {"DOS Write Error.", "status 0"};
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) {
        return l.size() > 2 && std::vector<std::string>(l.begin(), l.begin() + 2) == want;
    })) << ::testing::PrintToString(pane.lines());
    EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag}"), "0 1");
}

// True once the viewer has drawn its bottom line, the 25th row, also in a taller pane. The size
// check comes first because an early capture can have fewer lines.
bool statusLineShown(const std::vector<std::string>& l) {
    return l.size() > 24 && l[24].find("ESC:Exit") != std::string::npos;
}

TEST_F(InTmux, AResizeRedrawsAtOnce) {
    TmuxPane pane(viewerScript(""), 30, 100);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    // 20 x 60 is below the least size in both directions, so the message must replace the page; 25
    // x 80 is just enough to bring it back.
    pane.resize(20, 60);
    EXPECT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return !l.empty() && l[0].rfind("This document needs a window of at least 80 x 25", 0) == 0;
    })) << ::testing::PrintToString(pane.lines());
    pane.resize(25, 80);
    const std::vector<std::string> want = jsonStrings(run({}), "screen");
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == want; }))
        << ::testing::PrintToString(pane.lines());
}

// The SGR parameters the pane's cells carry that set a colour.
std::vector<int> colourParameters(const std::string& styled) {
    std::vector<int> found;
    // The search goes on one character after each match, so sequences that follow each other
    // directly are all found.
    for (std::size_t i = styled.find("\x1b["); i != std::string::npos; i = styled.find("\x1b[", i + 1)) {
        const std::size_t end = styled.find_first_not_of("0123456789;", i + 2);
        if (end == std::string::npos || styled[end] != 'm') continue;
        std::stringstream params(styled.substr(i + 2, end - i - 2));
        for (std::string p; std::getline(params, p, ';');) {
            // An empty parameter means 0 in SGR, and std::stoi would throw on it.
            const int n = p.empty() ? 0 : std::stoi(p);
            if ((n >= 30 && n <= 49 && n != 39 && n != 49) || (n >= 90 && n <= 107)) found.push_back(n);
        }
    }
    return found;
}

TEST_F(InTmux, NoColourShowsAMonochromePc) {
    TmuxPane colour(viewerScript(""), 25, 80);
    // Started without viewerScript() because the variable has to be set for the viewer; no pid or
    // status file is written here.
    TmuxPane mono("cd " + shellQuote(dir_) + " && NO_COLOR=1 exec " + shellQuote(bin_) + " view doc", 25, 80);
    ASSERT_TRUE(colour.started() && mono.started());
    ASSERT_TRUE(colour.waitFor(statusLineShown));
    ASSERT_TRUE(mono.waitFor(statusLineShown));
    EXPECT_FALSE(colourParameters(colour.styled()).empty());  // the check sees colours where they are
    EXPECT_EQ(colourParameters(mono.styled()), std::vector<int>{});
    // The text has to match the headless run on a monochrome display, which may differ from the
    // colour one.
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
    // The flag must be clear before the search for a later 1 to prove anything.
    EXPECT_EQ(pane.format("#{window_bell_flag}"), "0");
    // tmux sends a word that is no key name letter by letter, so this types nowhere and presses
    // Enter.
    pane.sendKeys("nowhere Enter");  // found nowhere: the bell rings
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    // tmux may set the flag a little after the screen has changed; an immediate check could come
    // too early.
    for (int i = 0; i < 100 && pane.format("#{window_bell_flag}") != "1"; ++i) termtest::sleepMillis(20);
    EXPECT_EQ(pane.format("#{window_bell_flag}"), "1");
}

TEST_F(InTmux, CtrlZStopsWithTheTerminalGivenBack) {
    TmuxPane pane(viewerScript(""), 25, 80);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(statusLineShown));
    ASSERT_TRUE(waitForFile("pid"));
    const std::string pid = readFile(dir_ + "/pid");
    // The state letter follows the command name in parentheses, as in "1234 (name) T 1". The last
    // ) is taken because the name may hold one itself. With no stat file rfind gives npos, npos +
    // 2 wraps to 1, and the empty text yields '?'.
    const auto state = [&] {
        const std::string stat = readFile("/proc/" + std::to_string(std::atoi(pid.c_str())) + "/stat");
        return stat.size() > stat.rfind(')') + 2 ? stat[stat.rfind(')') + 2] : '?';
    };
    pane.sendKeys("C-z");
    // Stopping takes a moment; T is the kernel's letter for a stopped process.
    for (int i = 0; i < 250 && state() != 'T'; ++i) termtest::sleepMillis(20);
    ASSERT_EQ(state(), 'T');
    // While stopped, the viewer must have left the alternate screen, shown the cursor and let go
    // of the mouse, as the shell's user would need them.
    EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag} #{mouse_any_flag}"), "0 1 0");
    // Does what a shell's fg would do for the process; the viewer then has to set up the screen
    // and mouse again by itself.
    kill(std::atoi(pid.c_str()), SIGCONT);
    EXPECT_TRUE(pane.waitFor(statusLineShown));
    EXPECT_EQ(pane.format("#{alternate_on} #{mouse_any_flag}"), "1 1");
    // Shows that keys arrive again. The expected run knows only PgDn, so the stop must leave no
    // trace in the page.
    pane.sendKeys("NPage");
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) {
        return l == jsonStrings(run({"PgDn"}), "screen");
    }));
}

// The keys are written with an explicit length of 2, since the text starts with a zero byte that
// would otherwise end it.
TEST_F(InTmux, WithoutATerminalRedirectedStreamsStillRun) {
    // As a DOS program under a batch file: keys from a file, pages into another.
    std::ofstream(dir_ + "/keys", std::ios::binary) << std::string("\0Q", 2);
    int status = -1;
    // setsid runs the viewer in a new session, which has no controlling terminal; -w waits for it
    // and passes on its exit status. Standard error goes into `out` as well, so a stray message
    // would break the comparison below.
    capture("cd " + shellQuote(dir_) + " && setsid -w " + shellQuote(bin_) + " view doc /s < keys > out 2>&1",
            &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(dir_ + "/out"), unhex(jsonField(run({"PgDn", "Esc"}, "--tail ' /s'"), "stdout")));
}

TEST_F(InTmux, WithoutATerminalTheViewerSaysSo) {
    int status = -1;
    // The order of the redirections matters: standard error is first sent to the pipe, then
    // standard output alone to /dev/null, so `err` holds only the error text.
    const std::string err = capture("setsid -w " + shellQuote(bin_) + " view " + shellQuote(dir_ + "/doc") +
                                        " </dev/null 2>&1 >/dev/null",
                                    &status);
    EXPECT_EQ(status, 1);
    // The message has to name the command that works without a terminal.
    EXPECT_NE(err.find("selfdoc text"), std::string::npos) << err;
}

}  // namespace
