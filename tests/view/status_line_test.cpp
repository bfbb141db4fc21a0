// The status line: its bytes on row 24 in statusAttr, column 79 left to the
// start-up clear.
#include <gtest/gtest.h>

#include "tests/view/view_run.hpp"

namespace {

struct StatusCase {
    const char* name;
    std::string tail;
    bool monochrome;
    documentfile::ImageHeader header;
    // At most 79 characters, because the test pads it with blanks up to column 78: the usual text
    // has 76 and gets 3, the pause text has 78 and gets 1. With a longer one the unsigned padding
    // count would wrap around.
    std::string text;        // columns 0 to 78
    // Equals the header's normalAttr in the colour cases (1Bh, 71h), but is 07h in the monochrome
    // one, whose header still says 1Bh.
    std::uint8_t column79;   // the attribute of the start-up clear
};

// Every other header field keeps its default.
documentfile::ImageHeader withStatus(std::uint8_t normal, std::uint8_t status) {
    documentfile::ImageHeader h;
    h.normalAttr = normal;
    h.statusAttr = status;
    return h;
}

class StatusLine : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, CoversColumns0To78InStatusAttr) {
    const StatusCase& c = GetParam();
    script::RunResult r =
        viewtest::run(testdoc::image({"text"}, c.header), {}, c.tail, c.monochrome);
    ASSERT_FALSE(r.ended);
    std::string expected = c.text + std::string(79 - c.text.size(), ' ');
    for (int col = 0; col < 79; ++col) {
        EXPECT_EQ(r.charAt(24, col), static_cast<std::uint8_t>(expected[col])) << "column " << col;
        EXPECT_EQ(r.attrAt(24, col), c.header.statusAttr) << "column " << col;
    }
    // Compared as a stored byte, since rowText would read 00h as a blank too.
    EXPECT_EQ(r.charAt(24, 79), 0x20);
    EXPECT_EQ(r.attrAt(24, 79), c.column79);
}

// OtherColours shares neither attribute with Colour, so a viewer that ignored the header's values
// would fail one of the two.
INSTANTIATE_TEST_SUITE_P(
    Displays, StatusLine,
    testing::Values(StatusCase{"Colour", "", false, withStatus(0x1B, 0x4F), viewtest::statusText(), 0x1B},
                    StatusCase{"OtherColours", "", false, withStatus(0x71, 0x2E), viewtest::statusText(), 0x71},
                    StatusCase{"Monochrome", "", true, withStatus(0x1B, 0x70), viewtest::statusText(), 0x07},
                    StatusCase{"Pause", " /p", false, withStatus(0x1B, 0x4F), viewtest::pauseStatusText(), 0x1B},
                    StatusCase{"StandardOutput", " /s", false, withStatus(0x1B, 0x4F), viewtest::statusText(), 0x1B}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(StatusLine, ArrowsAreStoredAsControlBytes) {
    script::RunResult r = viewtest::run(testdoc::image({"text"}), {});
    // 68 characters precede the arrows in statusText, which puts them in columns 68 and 69.
    EXPECT_EQ(r.charAt(24, 68), 0x18);
    EXPECT_EQ(r.charAt(24, 69), 0x19);
    EXPECT_EQ(r.screenRow(24).substr(0, 9), " ESC:Exit");
}

}  // namespace
