// Attributes the viewer leaves in cells it does not draw as text: the blank
// of a backspace, the cleared text rows on a monochrome display, the border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace {

TEST(CellAttributes, ABackspaceBlankKeepsTheStatusLineColour) {
    documentfile::ImageHeader header;
    header.statusAttr = 0x2E;
    const auto image = testdoc::numbered(100, header);
    struct Case {
        std::vector<std::string> tokens;
        int col;  // the erased place, where the cursor now stands
    };
    for (const Case& c : {Case{{"'f'", "'ab'", "Backspace"}, 41}, Case{{"'5'", "'12'", "Backspace"}, 52}}) {
        SCOPED_TRACE(c.col);
        script::RunResult r = script::runDocument(image, {}, c.tokens);
        EXPECT_EQ(r.charAt(24, c.col), ' ');
        EXPECT_EQ(r.attrAt(24, c.col), 0x2E);
        EXPECT_EQ(r.cursor.row, 24);
        EXPECT_EQ(r.cursor.col, c.col);
    }
}

TEST(CellAttributes, MonochromeTextRowsAreClearedInTheNormalAttribute) {
    // The page begins in 07h, but the cells no record reaches are 00h in
    // normalAttr, as on a colour display.
    documentfile::ImageHeader header;
    header.normalAttr = 0x70;
    script::RunOptions mono;
    mono.monochrome = true;
    script::RunResult r = script::runDocument(testdoc::image({"ab"}, header), mono, {});
    EXPECT_EQ(r.attrAt(0, 0), 0x07);
    for (const auto& cell : {std::pair{0, 2}, std::pair{5, 0}, std::pair{23, 79}}) {
        EXPECT_EQ(r.charAt(cell.first, cell.second), 0x00);
        EXPECT_EQ(r.attrAt(cell.first, cell.second), 0x70);
    }
}

TEST(CellAttributes, TheBorderTakesTheWholeBackgroundNibble) {
    // Bit 7 is part of the background nibble: 9Bh gives border 9 (and blinks
    // on an EGA, which has no mode port to turn blinking off).
    documentfile::ImageHeader header;
    header.normalAttr = 0x9B;
    script::RunResult r = script::runDocument(testdoc::numbered(30, header), {}, {});
    EXPECT_EQ(r.border, 9);
    EXPECT_TRUE(r.blink);
    EXPECT_EQ(r.attrAt(24, 79), 0x9B);
}

}  // namespace
