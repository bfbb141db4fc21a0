#include "bench/documents.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace bench {

// Lines of 5 to 84 bytes once each glyph is one byte again, no wider than 84
// cells with tabs drawn as 8 blanks, with tabs, toggle runs and form feeds.
TEST(ManualText, HasTheShapeOfTheExampleDocument) {
    const std::string text = manualText(742);
    EXPECT_EQ(text, manualText(742));  // the same document every run
    std::istringstream in(text);
    int lines = 0, tabs = 0, toggles = 0, formFeeds = 0, wide = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        int bytes = 0, cells = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            if ((c & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
            ++bytes;
            if (c == '\t') {
                ++tabs;
                cells += 8;
            } else if (c >= 0xC0) {
                ++toggles;  // shown by the viewer as a colour change, no cell
            } else {
                if (c == '\f') ++formFeeds;
                ++cells;
            }
        }
        EXPECT_GE(bytes, 5) << "line " << lines;
        EXPECT_LE(bytes, 84) << "line " << lines;
        EXPECT_LE(cells, 84) << "line " << lines;
        if (cells > 79) ++wide;
    }
    EXPECT_EQ(lines, 742);
    EXPECT_GT(tabs, 150);
    EXPECT_GT(toggles, 40);
    EXPECT_EQ(toggles % 2, 0);
    EXPECT_GT(formFeeds, 3);
    EXPECT_GE(wide, 1);
}

}  // namespace bench
