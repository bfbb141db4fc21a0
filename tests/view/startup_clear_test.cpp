// The screen DOS leaves behind is wiped at start-up, also in the one cell the
// status line never writes (row 24, column 79), on both kinds of display.
#include <gtest/gtest.h>

#include <vector>

#include "tests/pc/test_host.hpp"
#include "tests/support/documents.hpp"
#include "platform/pc/viewer_run.hpp"

namespace {

TEST(StartUpClear, WipesWhatDosLeftOnTheScreen) {
    struct Case {
        pc::Display display;
        std::uint8_t cornerAttr;  // row 24, column 79 afterwards
    };
    const std::vector<std::uint8_t> image = testdoc::image({"only line"});
    for (const Case& c : {Case{pc::Display::EgaColour, 0x1B}, Case{pc::Display::EgaMono, 0x07},
                          Case{pc::Display::Mda, 0x07}}) {
        SCOPED_TRACE(static_cast<int>(c.display));
        pc::Machine m(c.display);
        for (int row = 0; row < 25; ++row)
            for (int col = 0; col < 80; ++col) m.video.putCell(row, col, 'X', 0x70);
        m.setImage(image.data(), image.size(), layout::NATIVE_RECORDS_OFFSET);
        pctest::TestHost host;
        EXPECT_FALSE(pc::runViewerOn(m, host).outcome.ended);
        EXPECT_EQ(m.charAt(24, 79), ' ');
        EXPECT_EQ(m.attrAt(24, 79), c.cornerAttr);
        for (int row = 1; row < 24; ++row) EXPECT_EQ(m.charAt(row, 0), 0x00) << row;
    }
}

}  // namespace
