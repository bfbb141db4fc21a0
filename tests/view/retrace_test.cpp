// /c: a retrace wait before each character cell of a page, none for the
// blanks of a tab or for a toggle code.
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

int waits(const std::vector<std::string>& lines, const std::vector<std::string>& tokens = {}) {
    return viewtest::run(testdoc::image(lines), tokens, " /c").retraceWaits;
}

TEST(RetraceWait, OneWaitPerCharacterCell) {
    int empty = waits({""});
    // 10 bytes: one tab, one toggle code, eight characters.
    EXPECT_EQ(waits({"ab\tcd\xE0" "efgh"}) - empty, 8);
    EXPECT_EQ(waits({"\t\t\t"}) - empty, 0);
    EXPECT_EQ(waits({"x", "yz"}) - empty, 3);
}

TEST(RetraceWait, ThePageClearWaitsOnce) {
    int first = waits({"", ""});
    // A redraw of the same empty page: one more wait, for the clear.
    EXPECT_EQ(waits({"", ""}, {"PgDn"}) - first, 1);
}

TEST(RetraceWait, WithoutTheSwitchOnlyTheStartUpClearWaits) {
    script::RunResult r = viewtest::run(testdoc::image({"some text here", "\tmore"}), {"PgDn", "PgDn"});
    script::RunResult once = viewtest::run(testdoc::image({""}), {});
    EXPECT_EQ(r.retraceWaits, once.retraceWaits);
}

}  // namespace
