// The man page selfdoc(1): groff reads it without a warning, and it tells of
// every command, option and switch that selfdoc's own --help texts name.
#include <gtest/gtest.h>

#include "tests/app/tool_process.hpp"
#include "tool_words.hpp"

namespace {

using tooltest::quote;
using tooltest::runShell;

TEST(ManPage, RendersWithoutAWarning) {
    const auto rendered = runShell("groff -man -ww -z " + quote(SELFDOC_MAN_PAGE), "/tmp");
    EXPECT_EQ(rendered.status, 0);
    EXPECT_EQ(rendered.err, "");
}

TEST(ManPage, TellsOfEveryCommandOptionAndSwitch) {
    // Long lines and no hyphenation, so that each word comes out whole.
    const std::string page =
        runShell("groff -man -Tascii -rLL=1000n -rHY=0 -P-cbou " + quote(SELFDOC_MAN_PAGE), "/tmp").out;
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
