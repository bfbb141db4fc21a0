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

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The strings of one array field of the run's JSON dump.
std::vector<std::string> jsonStrings(const std::string& json, const std::string& field) {
    std::vector<std::string> out;
    std::size_t i = json.find("\"" + field + "\": [");
    if (i == std::string::npos) return out;
    i = json.find('[', i) + 1;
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
                cp437::appendUtf8(s, static_cast<char32_t>(std::stoul(json.substr(i + 1, 4), nullptr, 16)));
                i += 4;
            } else {
                s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
        }
        ++i;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        out.push_back(s);
    }
    return out;
}

std::string jsonField(const std::string& json, const std::string& field) {
    std::size_t i = json.find("\"" + field + "\": ");
    if (i == std::string::npos) return "";
    i += field.size() + 4;
    const std::size_t end = json.find_first_of(",}\n", i + 1);
    std::string v = json.substr(i, end - i);
    if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

std::string unhex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

class InTmux : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("SELFDOC_BIN");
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
        text.close();
        capture(shellQuote(bin_) + " build " + shellQuote(dir_ + "/doc.txt") + " -o " +
                    shellQuote(dir_ + "/doc") + " 2>&1",
                &status);
        if (status != 0) GTEST_SKIP() << "selfdoc build is not available";
    }

    void TearDown() override {
        if (!dir_.empty()) capture("rm -rf " + shellQuote(dir_));
    }

    std::string run(const std::vector<std::string>& tokens, const std::string& options = "") {
        std::string command = shellQuote(bin_) + " run " + shellQuote(dir_ + "/doc") + " " + options + " --";
        for (const auto& t : tokens) command += " " + shellQuote(t);
        return capture(command);
    }

    // Starts the viewer in a pane through a script that notes the terminal
    // modes before and after it and its exit status.
    std::string viewerScript(const std::string& viewArgs) {
        return "cd " + shellQuote(dir_) + " && stty -g > before && sh -c 'echo $$ > pid; exec \"$0\" view doc " +
               viewArgs + "' " + shellQuote(bin_) + "; echo $? > status; stty -g > after; exec sleep 60";
    }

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

TEST_F(InTmux, KeysShowWhatTheHeadlessRunShows) {
    TmuxPane pane(viewerScript(""), 25, 80);
    ASSERT_TRUE(pane.started());
    const struct {
        const char* tmuxKey;
        const char* token;
    } steps[] = {{"", ""},          {"NPage", "PgDn"}, {"Down", "Down"}, {"Down", "Down"},
                 {"Up", "Up"},      {"End", "End"},    {"PPage", "PgUp"}, {"Home", "Home"},
                 {"F1", "F1"},      {"Escape", "Esc"}, {"M-h", "Alt-H"}, {"n", "'n'"},
                 {"5", "'5'"},      {"Enter", "Enter"}, {"M-f", "Alt-F"}, {"x", "'x'"}};
    std::vector<std::string> tokens;
    for (const auto& step : steps) {
        if (step.tmuxKey[0] != '\0') {
            pane.sendKeys(step.tmuxKey);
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
        const bool visible = json.find("\"visible\": true") != std::string::npos;
        EXPECT_EQ(pane.format("#{cursor_flag}"), visible ? "1" : "0") << "after " << step.token;
    }
}

struct Ending {
    const char* name;
    const char* keys;  // tmux keys, or empty for SIGTERM
    int status;
};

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
    EXPECT_EQ(pane.format(modes), "1 0 1 1 0 0 1 0 1 1");  // what the viewer set up
    const Ending& ending = GetParam();
    if (ending.keys[0] != '\0') {
        pane.sendKeys(ending.keys);
    } else {
        ASSERT_TRUE(waitForFile("pid"));
        kill(std::atoi(readFile(dir_ + "/pid").c_str()), SIGTERM);
    }
    ASSERT_TRUE(waitForFile("after")) << "the viewer did not end";
    EXPECT_EQ(std::atoi(readFile(dir_ + "/status").c_str()), ending.status);
    EXPECT_EQ(readFile(dir_ + "/after"), readFile(dir_ + "/before"));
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
    ASSERT_TRUE(waitForFile("status"));
    EXPECT_EQ(readFile(dir_ + "/status"), "0\n");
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
    ASSERT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 10 && l[10].find("Printer ready?") != std::string::npos;
    }));
    pane.sendKeys("y");
    const std::vector<std::string> want = {"DOS Write Error.", "status 0"};
    EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) {
        return l.size() > 2 && std::vector<std::string>(l.begin(), l.begin() + 2) == want;
    })) << ::testing::PrintToString(pane.lines());
    EXPECT_EQ(pane.format("#{alternate_on} #{cursor_flag}"), "0 1");
}

TEST_F(InTmux, WithoutATerminalTheViewerSaysSo) {
    int status = -1;
    const std::string err = capture("setsid -w " + shellQuote(bin_) + " view " + shellQuote(dir_ + "/doc") +
                                        " </dev/null 2>&1 >/dev/null",
                                    &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("selfdoc text"), std::string::npos) << err;
}

}  // namespace
