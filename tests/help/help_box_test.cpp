// F1: the box of the keys over the page until Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace {

std::vector<std::uint8_t> document() { return testdoc::numbered(100); }

}  // namespace

// The box itself, in its window's colour on every kind of display, is a
// screen case each: tests/screens/cases/help-box*.screen.

TEST(HelpBox, OnlyACodeOf1BhClosesIt) {
    script::RunResult shown = script::runDocument(document(), {}, {"PgDn", "F1"});
    script::RunResult page = script::runDocument(document(), {}, {"PgDn"});
    // Other keys, F1 again among them, are read and dropped.
    script::RunResult kept =
        script::runDocument(document(), {}, {"PgDn", "F1", "F1", "'x'", "PgDn", "Enter", "click", "move:40", "'5'"});
    // Had a dropped key reached the page or closed the box, some row would differ from the run
    // that stopped at the first F1.
    for (int row = 0; row < 25; ++row) EXPECT_EQ(kept.screenRow(row), shown.screenRow(row)) << row;
    for (const char* close : {"Esc", "right", "ext:0x1B"}) {
        SCOPED_TRACE(close);
        // The second PgDn is pressed while the box is open. The page after closing must equal the
        // one after a single PgDn, so the key was neither acted on nor kept for later.
        script::RunResult r = script::runDocument(document(), {}, {"PgDn", "F1", "PgDn", close});
        EXPECT_FALSE(r.ended);
        for (int row = 0; row < 25; ++row) EXPECT_EQ(r.screenRow(row), page.screenRow(row)) << row;
        // The text alone would not show a window colour left behind, so the attributes of the top
        // row are compared too.
        EXPECT_EQ(r.attrRow(0), page.attrRow(0));
    }
}

// The search marks its match on row 5. After F1 and Esc that row must have the attributes of a
// page on which nothing was searched, so closing the box does not bring the highlight back.
TEST(HelpBox, ClosingItTakesAwayAMatchHighlight) {
    script::RunResult r = script::runDocument(document(), {}, {"'f'", "'line 5'", "Enter", "F1", "Esc"});
    script::RunResult page = script::runDocument(document(), {}, {});
    EXPECT_EQ(r.attrRow(5), page.attrRow(5));
}
