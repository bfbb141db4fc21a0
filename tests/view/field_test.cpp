// The entry field as the find prompt uses it: 12 places, 20h to 7Fh, and the
// length of the last entry kept also when it was cancelled.
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

using viewtest::rowText;

// The find prompt echoes from column 40 of the status line.
std::string echoed(const script::RunResult& r) { return rowText(r, 24).substr(40, 14); }

TEST(FindField, Accepts20hTo7FhOnly) {
    script::RunResult r =
        viewtest::run(testdoc::numbered(30), {"'f'", "0x1F", "0x7F", "0x80", "0xE0", "0xFF", "Up", "'A '"});
    ASSERT_FALSE(r.ended);
    EXPECT_EQ(echoed(r), std::string("\x7F" "A            ", 14));
    EXPECT_EQ(r.cursor.col, 43);
    EXPECT_TRUE(r.cursor.visible);
}

TEST(FindField, EndsByItselfWhenTwelvePlacesAreFull) {
    script::RunResult r = viewtest::run(testdoc::numbered(30), {"'f'", "'abcdefghijkl'"});
    ASSERT_FALSE(r.ended);
    // Nothing matched: the bell, the status line back, the cursor hidden.
    EXPECT_EQ(r.bells, 1);
    EXPECT_EQ(rowText(r, 24), viewtest::statusText());
    EXPECT_FALSE(r.cursor.visible);
}

TEST(FindField, BackspaceErasesTheLastEchoOnly) {
    script::RunResult r = viewtest::run(testdoc::numbered(30), {"'f'", "'ab'", "Backspace", "Backspace", "Backspace", "'c'"});
    EXPECT_EQ(echoed(r), "c             ");
    EXPECT_EQ(rowText(r, 24).substr(34, 6), " Find:");
    EXPECT_EQ(r.cursor.col, 41);
}

// A cancelled entry keeps what was typed as the pattern, with its length: the
// repeat then looks for "line 17", not for the 6 bytes of "line 5".
TEST(FindField, CancelledEntryKeepsItsLength) {
    script::RunResult r = viewtest::run(testdoc::numbered(30),
                                        {"'f'", "'line 5'", "Enter", "'f'", "'line 17'", "Esc", "'r'"});
    ASSERT_FALSE(r.ended);
    EXPECT_EQ(viewtest::topLine(r), 0);
    EXPECT_EQ(r.bells, 0);
    EXPECT_EQ(r.attrRow(17).substr(0, 16), "4F4F4F4F4F4F4F1B");
}

}  // namespace
