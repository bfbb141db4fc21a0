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

// The start-up clear of a colour display waits once whatever the switch says;
// the BIOS clear of a monochrome one does not wait.
TEST(RetraceWait, WithoutTheSwitchOnlyTheStartUpClearWaits) {
    std::vector<std::uint8_t> doc = testdoc::image({"some text here", "\tmore"});
    EXPECT_EQ(viewtest::run(doc, {"PgDn", "PgDn"}).retraceWaits, 1);
    EXPECT_EQ(viewtest::run(doc, {"PgDn"}, "", true).retraceWaits, 0);
}

}  // namespace
