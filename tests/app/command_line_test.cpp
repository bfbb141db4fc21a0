// Every command reads its options as GNU tools do: --name=VALUE, -oVALUE, a
// unique beginning of a long name, options after the file, and "--" before a
// file whose name begins with a dash.
#include <gtest/gtest.h>

#include "tests/app/tool_process.hpp"

namespace {

using tooltest::readFile;
using tooltest::runShell;
using tooltest::writeFile;

class CommandLine : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { std::system(("rm -rf " + tooltest::quote(dir)).c_str()); }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    tooltest::Outcome typed(const std::string& arguments) const {
        return runShell("cd " + tooltest::quote(dir) + " && timeout 10 " + tooltest::quote(tooltest::selfdocBin()) + " " +
                            arguments,
                        dir);
    }
};

TEST_F(CommandLine, EveryCommandTakesTheFormsGetoptLongTakes) {
    writeFile(path("in.txt"), "a text\n");
    writeFile(path("-dash.txt"), "a text whose name begins with a dash\n");
    ASSERT_EQ(typed("build in.txt -o -doc").status, 0);
    const struct {
        const char* line;
        const char* writes;  // the file it makes, or nothing
    } cases[] = {
        {"build in.txt --output=doc1", "doc1"},
        {"build -odoc2 in.txt", "doc2"},
        {"build --out doc3 in.txt", "doc3"},
        {"build --width=40 -o doc4 -- -dash.txt", "doc4"},
        {"build -o doc5 in.txt --format=raw --cp437 --normal=07", "doc5"},
        {"build in.txt --dos -o DOC6.EXE", "DOC6.EXE"},
        {"html doc1 --output=page1.html", "page1.html"},
        {"html -opage2.html doc1", "page2.html"},
        {"html -o page3.html -- -doc", "page3.html"},
        {"text -- -doc", ""},
        {"text --copy -- -doc", ""},
        {"info -- -doc", ""},
        {"run --tail=' /s' -- -doc Esc", ""},
        {"run --no-mouse -- -doc Esc", ""},
        {"view --width=40 -- -dash.txt /s", ""},
        {"view --format=text in.txt /s", ""},
    };
    for (const auto& c : cases) {
        const auto outcome = typed(c.line);
        EXPECT_EQ(outcome.status, 0) << c.line << "\n" << outcome.err;
        if (*c.writes) {
            EXPECT_FALSE(readFile(path(c.writes)).empty()) << c.line;
        }
    }
    EXPECT_EQ(typed("text --copy -- -doc").out, "a text\r\n");
    // After "--" every word is a file, or for run a token.
    EXPECT_EQ(typed("text -- -doc --copy").err,
              "selfdoc text: takes one file, not also '--copy'\nTry 'selfdoc text --help' for its usage.\n");
}

// view builds a text with the options build takes, so a pipe can be read as
// Markdown and a text shown as narrow as build would make it.
TEST_F(CommandLine, ViewTakesTheBuildOptions) {
    writeFile(path("long.txt"), "one two three four five six seven eight nine ten eleven twelve thirteen\n");
    ASSERT_EQ(typed("build long.txt --width 40 -o narrow").status, 0);
    const auto narrow = typed("view long.txt --width 40 /s");
    EXPECT_EQ(narrow.status, 0) << narrow.err;
    EXPECT_EQ(narrow.out, typed("view narrow /s").out);
    EXPECT_NE(narrow.out, typed("view long.txt /s").out);
    // (A pipe read as Markdown is shown in tmux: its keys come from the terminal.)

    const struct {
        const char* line;
        const char* err;
    } refused[] = {
        {"view long.txt --bogus /s", "selfdoc view: unknown option --bogus\n"},
        {"view long.txt /s -p", "selfdoc view: unknown option -p\n"},
        {"view narrow --width 40 /s", "selfdoc view: --width tells how to read a text; narrow is a document already\n"},
        {"view long.txt --no /s", "selfdoc view: --no is short for more than one option: --no-wrap or --normal\n"},
        {"view long.txt --strict=yes", "selfdoc view: --strict takes no value\n"},
        {"view long.txt --width", "selfdoc view: --width needs a value\n"},
    };
    for (const auto& c : refused) {
        const auto outcome = typed(c.line);
        EXPECT_EQ(outcome.status, 2) << c.line;
        EXPECT_EQ(outcome.out, "") << c.line;
        EXPECT_EQ(outcome.err, std::string(c.err) + "Try 'selfdoc view --help' for its usage.\n") << c.line;
    }
}

}  // namespace
