// The man page selfdoc(1): groff reads it without a warning, and it tells of
// every command, option and switch that selfdoc's own --help texts name.
#include <gtest/gtest.h>

#include "tests/app/tool_process.hpp"
#include "tool_words.hpp"

namespace {

using tooltest::quote;
using tooltest::runShell;

class ManPage : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { std::system(("rm -rf " + quote(dir)).c_str()); }
};

TEST_F(ManPage, RendersWithoutAWarning) {
    // Typeset, and on the terminals man formats for.
    for (const char* device : {"ps", "utf8", "ascii"}) {
        const auto rendered = runShell("groff -man -ww -z -T" + std::string(device) + " " + quote(SELFDOC_MAN_PAGE), dir);
        EXPECT_EQ(rendered.status, 0) << device;
        EXPECT_EQ(rendered.err, "") << device;
    }
}

TEST_F(ManPage, TellsOfEveryCommandOptionAndSwitch) {
    // Long lines and no hyphenation, so that each word comes out whole.
    const std::string page =
        runShell("groff -man -Tascii -rLL=1000n -rHY=0 -P-cbou " + quote(SELFDOC_MAN_PAGE), dir).out;
    ASSERT_NE(page.find("SYNOPSIS"), std::string::npos);
    const installtest::ToolWords words = installtest::toolWords();
    ASSERT_TRUE(words.commands.count("build") && words.options.count("--normal") && words.options.count("/s"))
        << "the --help texts no longer read as expected";
    for (const std::string& command : words.commands)
        EXPECT_TRUE(installtest::mentions(page, "selfdoc " + command))
            << "man/selfdoc.1.in does not tell of the command " << command;
    for (const std::string& option : words.options)
        EXPECT_TRUE(installtest::mentions(page, option)) << "man/selfdoc.1.in does not tell of " << option;
    for (const char* section : {"KEYS", "FILES", "EXIT STATUS", "PRINTING", "EXAMPLES", "ENVIRONMENT"})
        EXPECT_NE(page.find(std::string("\n") + section + "\n"), std::string::npos) << section;
}

}  // namespace
