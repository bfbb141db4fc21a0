// A GitHub README on the emulated PC: what a person sees of its badges, an
// alert, shortcodes, a Russian line, a table wider than the screen and a
// link, and of the addresses a page further on, in the colours of the
// default header (body 1Bh, headings 1Eh, strong text 1Fh, code 1Ch).
#include <gtest/gtest.h>

#include "builder/build_document.hpp"
#include "platform/host/script/run.hpp"

namespace {

constexpr char README[] =
    "[![CI](https://ci/badge.svg)](https://ci) [![cov](https://c/b.svg)](https://c)\n"
    "\n"
    "# Tool\n"
    "\n"
    "> [!WARNING]\n"
    "> Back up first :warning:\n"
    "\n"
    "Привет, мир ✅ and ~~old~~ see [the guide](https://example.org/guide).\n"
    "\n"
    "| Option | What it does | Default |\n"
    "|---|---|---|\n"
    "| `--width N` | wraps the lines of the document to N columns, which the viewer then shows as they are | 80 |\n";

class GitHubScreen : public ::testing::Test {
protected:
    void SetUp() override {
        const builder::BuildResult built = builder::buildDocument(
            {reinterpret_cast<const std::uint8_t*>(README), sizeof README - 1}, "README.md");
        ASSERT_TRUE(built.ok()) << built.error();
        image = built.value().image;
        screen = script::runDocument(image, {}, {});
    }

    std::uint8_t attrOf(const script::RunResult& run, int row, const std::string& text) const {
        const std::size_t col = run.screenRow(row).find(text);
        EXPECT_NE(col, std::string::npos) << text << " not on row " << row << ": " << run.screenRow(row);
        return col == std::string::npos ? 0 : run.attrAt(row, static_cast<int>(col));
    }

    bool rowBegins(int row, const std::string& text) const { return screen.screenRow(row).rfind(text, 0) == 0; }

    std::vector<std::uint8_t> image;
    script::RunResult screen;
};

TEST_F(GitHubScreen, BadgesAlertAndProseReadAsOnThePage) {
    EXPECT_TRUE(rowBegins(0, "[CI] [cov] "));
    EXPECT_TRUE(rowBegins(2, "Tool "));
    EXPECT_TRUE(rowBegins(5, "│ Warning "));
    EXPECT_EQ(attrOf(screen, 5, "Warning"), 0x1F);
    EXPECT_TRUE(rowBegins(6, "│ Back up first ! "));
    EXPECT_TRUE(rowBegins(8, "Privet, mir √ and [-old-] see the guide[1]. "));
    EXPECT_EQ(attrOf(screen, 8, "[1]"), 0x1B);
}

TEST_F(GitHubScreen, AWideTableWrapsInsideItsGrid) {
    EXPECT_TRUE(rowBegins(10, "┌───────────┬─"));
    EXPECT_TRUE(rowBegins(11, "│ Option    │ What it does"));
    EXPECT_EQ(attrOf(screen, 11, "Option"), 0x1F);
    EXPECT_TRUE(rowBegins(13, "│ --width N │ wraps the lines of the document to N columns,    │ 80      │"));
    EXPECT_EQ(attrOf(screen, 13, "--width"), 0x1C);
    EXPECT_TRUE(rowBegins(14, "│           │ which the viewer then shows as they are          │         │"));
    EXPECT_TRUE(rowBegins(15, "└───────────┴─"));
}

TEST_F(GitHubScreen, TheAddressesFollowAtTheEnd) {
    const script::RunResult end = script::runDocument(image, {}, {"End"});
    std::string all;
    for (int row = 0; row < 24; ++row) all += end.screenRow(row) + "\n";
    EXPECT_NE(all.find("Links"), std::string::npos) << all;
    EXPECT_NE(all.find("[1] https://example.org/guide"), std::string::npos) << all;
    EXPECT_EQ(all.find("https://ci"), std::string::npos) << all;  // the badges' addresses are not listed
}

}  // namespace
