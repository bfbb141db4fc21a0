// Ctrl-C wherever the viewer waits: DOS's break check ends the program at
// once (exit code 130 on the emulated PC), nothing is cleared or restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace {

struct BreakCase {
    const char* where;
    std::vector<std::string> tokens;
    bool cursorShown;  // as the wait left it
};

TEST(BreakKey, EndsTheProgramWhereverItWaits) {
    const std::vector<BreakCase> cases = {
        {"a key of the page", {"PgDn", "Space", "0x03"}, false},
        {"the page field", {"'5'", "'1'", "0x03"}, true},
        {"the find field", {"'f'", "'ti'", "0x03"}, true},
        {"the help box", {"F1", "0x03"}, false},
        {"the print question", {"Alt-H", "0x03"}, false},
        {"the copy question", {"Alt-F", "0x03"}, false},
    };
    const auto image = testdoc::numbered(100);
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.where);
        script::RunOptions options;
        options.dir = "/nonexistent";
        script::RunResult before = script::runDocument(image, options, {c.tokens.begin(), c.tokens.end() - 1});
        script::RunResult r = script::runDocument(image, options, c.tokens);
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.exitCode, 130);
        const std::string out(r.stdoutBytes.begin(), r.stdoutBytes.end());
        ASSERT_GE(out.size(), 4u);
        EXPECT_EQ(out.substr(out.size() - 4), "^C\r\n");
        // The screen stays as the wait showed it, but for the echo, whose
        // line end on row 24 moves everything up a row.
        const int from = before.cursor.row == 24 ? 6 : 5;
        EXPECT_EQ(r.screenRow(5), before.screenRow(from));
        EXPECT_EQ(r.attrRow(5), before.attrRow(from));
        EXPECT_EQ(r.cursor.visible, c.cursorShown);
        EXPECT_EQ(r.cursor.start, before.cursor.start);
        EXPECT_TRUE(r.files.empty());
    }
}

}  // namespace
