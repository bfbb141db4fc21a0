// A text far too long for a document is refused at a cost of the text itself
// and a little more: here a gzip text of one 100 MB line, under an address
// space of 250 MB. (Once, every row was made before the rows were counted:
// gigabytes.)
#include <gtest/gtest.h>

#include "tests/app/tool_process.hpp"

namespace {

using tooltest::quote;
using tooltest::runShell;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
constexpr bool SANITIZED = __has_feature(address_sanitizer);
#else
constexpr bool SANITIZED = false;
#endif

class BoundedMemory : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { runShell("rm -rf " + quote(dir), "/tmp"); }
};

TEST_F(BoundedMemory, ALineFarTooLongIsRefusedWithinTheTextsOwnRoom) {
    if (SANITIZED) GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than any limit";
    const std::string text = dir + "/line.txt.gz";
    ASSERT_EQ(runShell("(head -c 100000000 /dev/zero | tr '\\0' x | gzip -1 >" + quote(text) + ")", dir).status, 0);
    for (const char* command : {"build", "view"}) {
        const tooltest::Outcome outcome =
            runShell("cd " + quote(dir) + " && ulimit -v 250000 && " + quote(tooltest::selfdocBin()) + " " + command +
                         " line.txt.gz" + (std::string(command) == "build" ? " -o out" : ""),
                     dir);
        EXPECT_EQ(outcome.status, 1) << command;
        const std::string said = std::string(command) == "build"
                                     ? "selfdoc: line.txt.gz makes more than 65535 lines; a document holds at most 65535\n"
                                     : "selfdoc: line.txt.gz: only its first 65535 lines were shown; a document holds no more\n";
        EXPECT_NE(outcome.err.find(said), std::string::npos) << command << ": " << outcome.err;
    }
}

}  // namespace
