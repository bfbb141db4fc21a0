// What the tool says never carries a byte a terminal would act on: a name's
// control bytes and bytes that are no UTF-8 are shown as \xNN, a name in a
// command to type is one shell word; and every failure, a full standard
// output or no memory among them, is one line and a status that is not 0.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "app/messages.hpp"
#include "tests/app/tool_process.hpp"

namespace {

using tooltest::quote;
using tooltest::runShell;

TEST(Messages, ControlBytesAndBrokenUtf8AreShownInHex) {
    const std::pair<std::string, std::string> cases[] = {
        {"notes.txt", "notes.txt"},
        {"Café ☃ 😀", "Café ☃ 😀"},
        {"\x1B]2;HACK\a.txt", "\\x1B]2;HACK\\x07.txt"},
        {"a\nb\tc\rd", "a\\x0Ab\\x09c\\x0Dd"},
        {"del\x7F", "del\\x7F"},
        {"c1 \xC2\x9B" "31m and \xC2\x85", "c1 \\xC2\\x9B31m and \\xC2\\x85"},
        {"nbsp \xC2\xA0 stays", "nbsp \xC2\xA0 stays"},
        {"raw \x9B and \xFF\xFE", "raw \\x9B and \\xFF\\xFE"},
        {"cut \xE2\x98", "cut \\xE2\\x98"},
        {"overlong \xC0\xAF, surrogate \xED\xA0\x80", "overlong \\xC0\\xAF, surrogate \\xED\\xA0\\x80"},
        {std::string("nul\0end", 7), "nul\\x00end"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(app::shownSafely(text), shown) << shown;
}

TEST(Messages, ANameInACommandIsOneShellWord) {
    const std::string dir = tooltest::freshDirectory();
    const std::pair<const char*, const char*> cases[] = {
        {"notes.txt.xz", "notes.txt.xz"},
        {"docs/a-b_c.xz", "docs/a-b_c.xz"},
        {"notes$(id>pwned);.txt.xz", "'notes$(id>pwned);.txt.xz'"},
        {"it's here.xz", "'it'\\''s here.xz'"},
        {"-rf.xz", "./-rf.xz"},
        {"-a b.xz", "'./-a b.xz'"},
        {"", "''"},
    };
    for (const auto& [word, quoted] : cases) {
        EXPECT_EQ(app::shellWord(word), quoted) << word;
        // The shell gives the word back as it was (a dashed one behind ./).
        const std::string expected = word[0] == '-' ? std::string("./") + word : word;
        EXPECT_EQ(runShell("printf %s " + app::shellWord(word), dir).out, expected) << word;
    }
    ::rmdir(dir.c_str());
}

class ToolMessages : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { std::system(("rm -rf " + quote(dir)).c_str()); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    tooltest::Outcome typed(const std::string& arguments) const {
        return runShell("cd " + quote(dir) + " && (timeout 20 " + quote(tooltest::selfdocBin()) + " " + arguments + ")",
                        dir);
    }
};

TEST_F(ToolMessages, NamesAreShownWithoutTheirControlBytes) {
    const std::string hostile = "\x1B]2;HACK\a\xC2\x9B" "31m\xFF.txt";
    const std::string shown = "\\x1B]2;HACK\\x07\\xC2\\x9B31m\\xFF.txt";
    for (const char* command : {"view", "build", "text", "info", "run", "html"}) {
        std::vector<std::string> arguments{command, path(hostile)};
        if (std::string(command) == "build" || std::string(command) == "html") arguments.insert(arguments.end(), {"-o", path("out")});
        const auto refused = tooltest::runTool(arguments, dir);
        EXPECT_EQ(refused.status, 1) << command;
        EXPECT_EQ(refused.err, "selfdoc: " + path(shown) + ": cannot open: No such file or directory\n") << command;
    }
    // A usage error quotes the word it refuses the same way.
    const auto usage = tooltest::runTool({"text", "a", "\x1B[2J"}, dir);
    EXPECT_EQ(usage.err, "selfdoc text: takes one file, not also '\\x1B[2J'\nTry 'selfdoc text --help' for its usage.\n");
    // info's own line names the file.
    tooltest::writeFile(path("in.txt"), "x\n");
    ASSERT_EQ(tooltest::runTool({"build", path("in.txt"), "-o", path(hostile)}, dir).status, 0);
    EXPECT_EQ(tooltest::runTool({"info", path(hostile)}, dir).out.rfind(path(shown) + "\n", 0), 0u);

    // The unpack hint is a command to copy: the name in it is one word.
    tooltest::writeFile(path("notes$(id>pwned);.txt.xz"), std::string("\xFD" "7zXZ\0", 6) + "rest");
    tooltest::writeFile(path("-rf.zst"), "\x28\xB5\x2F\xFDrest");
    EXPECT_EQ(typed("build 'notes$(id>pwned);.txt.xz' -o out").err,
              "selfdoc: notes$(id>pwned);.txt.xz: packed by xz; unpack it first (xz -dc 'notes$(id>pwned);.txt.xz')\n");
    EXPECT_EQ(typed("view -- -rf.zst").err, "selfdoc: -rf.zst: packed by zstd; unpack it first (zstd -dc ./-rf.zst)\n");
    EXPECT_EQ(typed("build - -o 'my doc' <-rf.zst").err,
              "selfdoc: standard input: packed by zstd; unpack it first (... | zstd -dc | selfdoc build - -o 'my doc')\n");
    EXPECT_NE(::access(path("pwned").c_str(), F_OK), 0);
}

TEST_F(ToolMessages, TheTextCopyNeverGoesToATerminal) {
    tooltest::writeFile(path("in.txt"), "\x1B]52;c;aGk=\a and \x1B]2;title\a\n");
    ASSERT_EQ(typed("build --format raw in.txt -o doc").status, 0);
    // script gives the command a terminal on every stream.
    const auto inTerminal = runShell("cd " + quote(dir) + " && timeout 10 script -qec " +
                                         quote(quote(tooltest::selfdocBin()) + " text --copy doc; echo status $?") +
                                         " /dev/null",
                                     dir);
    EXPECT_EQ(inTerminal.out.find('\x1B'), std::string::npos) << inTerminal.out;
    EXPECT_NE(inTerminal.out.find("selfdoc: standard output: a terminal takes no text copy's bytes"), std::string::npos)
        << inTerminal.out;
    EXPECT_NE(inTerminal.out.find("status 1"), std::string::npos) << inTerminal.out;
    EXPECT_EQ(typed("text --copy doc | od -c | head -1").out.substr(0, 12), "0000000 033 ");
}

// The terminal's name comes from the environment and may hold any byte.
TEST_F(ToolMessages, TheTerminalsNameIsShownWithoutItsControlBytes) {
    tooltest::writeFile(path("in.txt"), "x\n");
    ASSERT_EQ(typed("build in.txt -o doc").status, 0);
    // A description without cursor addressing, found under a hostile name.
    ASSERT_EQ(runShell("mkdir -p " + quote(path("terminfo/d")) + " && cp /lib/terminfo/d/dumb " +
                           quote(path("terminfo/d/dumb\x1B]2;HACK\a")),
                       dir)
                  .status,
              0);
    const auto refused = runShell("cd " + quote(dir) + " && TERMINFO=" + quote(path("terminfo")) +
                                      " TERM=\"$(printf 'dumb\\033]2;HACK\\007')\" timeout 10 script -qec " +
                                      quote(quote(tooltest::selfdocBin()) + " view doc 2>err") + " /dev/null",
                                  dir);
    EXPECT_EQ(tooltest::readFile(path("err")),
              "selfdoc: this terminal (TERM=dumb\\x1B]2;HACK\\x07) cannot place the cursor; "
              "`selfdoc text FILE` writes the plain text instead\n")
        << refused.out;
}

TEST_F(ToolMessages, AFullStandardOutputFailsEveryCommand) {
    tooltest::writeFile(path("in.txt"), "x\n");
    ASSERT_EQ(typed("build in.txt -o doc").status, 0);
    for (const char* arguments : {"info doc", "text doc", "text --copy doc", "run doc Esc", "html doc -o -",
                                  "build in.txt -o -", "--help", "build --help", "run --help", "--version"}) {
        const auto failed = typed(std::string(arguments) + " >/dev/full");
        EXPECT_EQ(failed.status, 1) << arguments;
        EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << arguments << ": " << failed.err;
        EXPECT_EQ(failed.err.rfind("selfdoc: ", 0), 0u) << arguments << ": " << failed.err;
    }
    // The pages of /s go to standard output, which needs no terminal: its
    // failure is what is said. Without a terminal (setsid), the keys come
    // from standard input.
    const auto paged =
        runShell("cd " + quote(dir) + " && (setsid -w " + quote(tooltest::selfdocBin()) + " view doc /s >/dev/full)", dir);
    EXPECT_EQ(paged.status, 1);
    EXPECT_EQ(paged.err, "selfdoc: standard output: No space left on device\n");
}

// Under a limit on its memory, a text larger than the room left: one line.
TEST_F(ToolMessages, OutOfMemoryIsOneLine) {
    // The least room the program starts in (a sanitizer build starts in none).
    int room = 0;
    for (int megabytes = 40; megabytes <= 400 && room == 0; megabytes += 10)
        if (typed("--version").status == 0 &&
            runShell("ulimit -v " + std::to_string(megabytes * 1024) + " && " + quote(tooltest::selfdocBin()) + " --version",
                     dir)
                    .status == 0)
            room = megabytes;
    if (room == 0) GTEST_SKIP() << "selfdoc does not start under a memory limit here";
    std::string line(79, 'a');
    line += '\n';
    // Twice the room left: the text alone does not fit.
    std::string text;
    text.reserve(48 << 20);
    while (text.size() < 48 << 20) text += line;
    tooltest::writeFile(path("huge.txt"), text);
    text.clear();
    const std::string limit = "ulimit -v " + std::to_string((room + 24) * 1024) + " && ";
    for (const char* arguments : {"build huge.txt -o doc", "view huge.txt /s", "build - -o doc <huge.txt"}) {
        const auto failed =
            runShell("cd " + quote(dir) + " && (" + limit + quote(tooltest::selfdocBin()) + " " + arguments + ")", dir);
        EXPECT_EQ(failed.status, 1) << arguments;
        EXPECT_EQ(failed.err, "selfdoc: out of memory\n") << arguments;
    }
}

}  // namespace
