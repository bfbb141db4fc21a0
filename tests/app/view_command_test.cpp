// selfdoc view refuses what it cannot show with one clear line: a file that is
// no text, standard input with no terminal for the keys.
#include <gtest/gtest.h>

#include "tests/app/tool_process.hpp"

namespace {

using tooltest::quote;
using tooltest::runShell;

struct Refusal {
    const char* name;
    const char* command;  // for sh, in a fresh folder holding notes.txt; SELFDOC is the program
    const char* message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ViewRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(ViewRefuses, WithOneLineAndStatusOne) {
    const std::string dir = tooltest::freshDirectory();
    tooltest::writeFile(dir + "/notes.txt", "a text\n");
    tooltest::writeFile(dir + "/binary", std::string("\x7f" "ELF\0\0\1\2", 8));
    const auto outcome =
        runShell("cd " + quote(dir) + " && SELFDOC=" + quote(tooltest::selfdocBin()) + " && (" + GetParam().command + ")",
                 dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find(GetParam().message), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    std::system(("rm -rf " + quote(dir)).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewRefuses,
    ::testing::Values(Refusal{"NoText", "\"$SELFDOC\" view binary", "selfdoc: binary: "},
                      Refusal{"NoFile", "\"$SELFDOC\" view missing.txt", "selfdoc: missing.txt: cannot open"},
                      Refusal{"AFolder", "\"$SELFDOC\" view .", "selfdoc: .: a directory"},
                      Refusal{"NoTerminalForTheKeys", "setsid -w \"$SELFDOC\" view - < notes.txt",
                              "the keys come from the terminal, and there is none"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
