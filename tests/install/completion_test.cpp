// The bash and zsh completions, typed into a shell in tmux as a user does:
// the commands, the options of each and their values, the switches, file
// names; and every word of selfdoc's --help texts is known to both scripts.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/tool_process.hpp"
#include "tests/support/tmux_pane.hpp"
#include "tool_words.hpp"

namespace {

using support::shellQuote;
using support::TmuxPane;

const std::string SOURCE = SELFDOC_SOURCE_DIR;

struct Typed {
    const char* keys;  // what is typed before Tab
    const char* line;  // the command line after one Tab
};

// One case per kind of completion; files come from the folder the shell is in.
const std::vector<Typed> CASES = {
    {"selfdoc bu", "selfdoc build "},
    {"selfdoc --vers", "selfdoc --version "},
    {"selfdoc build --copy", "selfdoc build --copy-name "},
    {"selfdoc build no", "selfdoc build notes.txt "},
    {"selfdoc build notes.txt -o ou", "selfdoc build notes.txt -o out/"},
    {"selfdoc build --no-w", "selfdoc build --no-wrap "},
    {"selfdoc build --format r", "selfdoc build --format raw "},
    {"selfdoc build --encoding WINDOWS-125", "selfdoc build --encoding WINDOWS-125"},
    {"selfdoc build --encoding WINDOWS-1252", "selfdoc build --encoding WINDOWS-1252 "},
    {"selfdoc text --co", "selfdoc text --copy "},
    {"selfdoc view notes.txt /", "selfdoc view notes.txt /"},
    {"selfdoc view notes.txt /h", "selfdoc view notes.txt /h "},
    {"selfdoc view - /p", "selfdoc view - /p "},
    {"selfdoc view --for", "selfdoc view --format "},
    {"selfdoc view --format m", "selfdoc view --format markdown "},
    {"selfdoc view --width 40 no", "selfdoc view --width 40 notes.txt "},
    {"selfdoc demo /p", "selfdoc demo /p "},
    {"selfdoc text no", "selfdoc text notes.txt "},
    {"selfdoc run notes.txt --disp", "selfdoc run notes.txt --display "},
    {"selfdoc run notes.txt --display mo", "selfdoc run notes.txt --display mono "},
    {"selfdoc run notes.txt --dir ou", "selfdoc run notes.txt --dir out/"},
    {"selfdoc run notes.txt PgD", "selfdoc run notes.txt PgDn "},
};

class Completion : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        int status = -1;
        support::capture("tmux -V", &status);
        if (status != 0) GTEST_SKIP() << "tmux is not installed";
        if (std::string(GetParam()) == "zsh" && support::capture("command -v zsh").empty())
            GTEST_SKIP() << "zsh is not installed";
        dir_ = tooltest::freshDirectory();
        tooltest::writeFile(dir_ + "/notes.txt", "notes\n");
        support::capture("mkdir " + shellQuote(dir_ + "/out"));
    }
    void TearDown() override {
        if (!dir_.empty()) support::capture("rm -rf " + shellQuote(dir_));
    }

    // A shell of the kind asked for, with the completion loaded as the system loads it.
    std::string shellCommand() const {
        const std::string shell = GetParam();
        if (shell == "bash")
            return "cd " + shellQuote(dir_) + " && PS1='$ ' exec bash --norc --noprofile -i";
        return "cd " + shellQuote(dir_) + " && PS1='$ ' exec zsh -f -i";
    }
    bool loadCompletion(TmuxPane& pane) const {
        const std::string shell = GetParam();
        const std::string load =
            shell == "bash"
                ? ". /usr/share/bash-completion/bash_completion; . " + shellQuote(SOURCE + "/completions/selfdoc.bash")
                : "fpath=(" + shellQuote(SOURCE + "/completions") + " $fpath); autoload -U compinit; compinit -u -D";
        pane.sendKeys(shellQuote(load + "; clear; echo lo''aded") + " Enter");
        return pane.waitFor([](const std::vector<std::string>& l) { return !l.empty() && l[0] == "loaded"; });
    }

    // The prompt and the command line up to the cursor (so with the blank
    // that ends a completed word).
    static std::string cursorLine(TmuxPane& pane) {
        const std::vector<std::string> lines = pane.lines();
        const int row = std::atoi(pane.format("#{cursor_y}").c_str());
        const std::size_t col = std::strtoul(pane.format("#{cursor_x}").c_str(), nullptr, 10);
        std::string line = row < static_cast<int>(lines.size()) ? lines[row] : "";
        line.resize(std::max(col, line.size()), ' ');
        line.resize(col);
        return line;
    }

    std::string dir_;
};

TEST_P(Completion, CompletesWhatEachCommandTakes) {
    const std::string shell = GetParam();
    TmuxPane pane(shellCommand(), 24, 120);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(loadCompletion(pane));
    for (const Typed& typed : CASES) {
        // An empty line on a clear screen (by the editor's keys: an interrupt
        // may come late and take the new typing with it).
        pane.sendKeys("C-e C-u C-l");
        ASSERT_TRUE(pane.waitFor([&](const std::vector<std::string>&) { return cursorLine(pane) == "$ "; }));
        pane.sendKeys("-l " + shellQuote(typed.keys));
        pane.sendKeys("Tab");
        // A unique completion settles at once; a word with several ends stays as it is.
        const bool settled = pane.waitFor([&](const std::vector<std::string>&) { return cursorLine(pane) == "$ " + std::string(typed.line); }, 10);
        EXPECT_TRUE(settled) << shell << ": after \"" << typed.keys << "\" Tab the line reads \"" << cursorLine(pane)
                             << "\", not \"$ " << typed.line << "\"";
    }
}

TEST_P(Completion, ListsTheSwitchesOfAView) {
    const std::string shell = GetParam();
    TmuxPane pane(shellCommand(), 24, 120);
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(loadCompletion(pane));
    pane.sendKeys("-l " + shellQuote("selfdoc view notes.txt /"));
    // bash lists at the second Tab, zsh at the first.
    pane.sendKeys(shell == "bash" ? "Tab Tab" : "Tab");
    const auto switchesListed = [](const std::vector<std::string>& l) {
        std::set<std::string> listed;
        for (std::size_t row = 1; row < l.size(); ++row) {
            if (l[row].rfind("$ ", 0) == 0) continue;
            std::istringstream words(l[row]);
            for (std::string word; words >> word;)
                if (word.size() == 2 && word[0] == '/') listed.insert(word);
        }
        return listed == std::set<std::string>{"/c", "/h", "/p", "/s"};
    };
    EXPECT_TRUE(pane.waitFor(switchesListed, 5)) << ::testing::PrintToString(pane.lines());
}

INSTANTIATE_TEST_SUITE_P(Shells, Completion, ::testing::Values("bash", "zsh"),
                         [](const auto& info) { return std::string(info.param); });

TEST(CompletionScripts, KnowEveryCommandAndOptionOfTheTool) {
    const installtest::ToolWords words = installtest::toolWords();
    ASSERT_TRUE(words.commands.count("run") && words.options.count("--toggle"));
    for (const char* script : {"selfdoc.bash", "_selfdoc"}) {
        const std::string text = tooltest::readFile(SOURCE + "/completions/" + script);
        ASSERT_FALSE(text.empty()) << script;
        for (const std::string& word : words.commands)
            EXPECT_TRUE(installtest::mentions(text, word)) << "completions/" << script << " does not know " << word;
        for (const std::string& word : words.options)
            EXPECT_TRUE(installtest::mentions(text, word)) << "completions/" << script << " does not know " << word;
    }
}

}  // namespace
