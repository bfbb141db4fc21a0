// A Markdown document on the emulated PC: what a person sees of each element,
// in the colours of the default header (body 1Bh, headings 1Eh, strong text
// and emphasis 1Fh, code 1Ch).
#include <gtest/gtest.h>

#include "builder/build_document.hpp"
#include "platform/host/script/run.hpp"

namespace {

constexpr char README[] =
    "# Tool\n"
    "\n"
    "Run *it* with **care** and `--flag`.\n"
    "\n"
    "- a list item long enough that it wraps onto a second row of the screen, hanging there\n"
    "\n"
    "| Key | Does |\n"
    "|-----|------|\n"
    "| F1  | help |\n";

class MarkdownScreen : public ::testing::Test {
protected:
    void SetUp() override {
        const builder::BuildResult built = builder::buildDocument(
            {reinterpret_cast<const std::uint8_t*>(README), sizeof README - 1}, "README.md");
        ASSERT_TRUE(built.ok()) << built.error();
        screen = script::runDocument(built.value().image, {}, {});
    }

    // The attribute of the first cell that shows `text` on `row`.
    std::uint8_t attrOf(int row, const std::string& text) const {
        const std::size_t col = screen.screenRow(row).find(text);
        EXPECT_NE(col, std::string::npos) << text << " not on row " << row << ": " << screen.screenRow(row);
        return col == std::string::npos ? 0 : screen.attrAt(row, static_cast<int>(col));
    }

    bool rowBegins(int row, const std::string& text) const { return screen.screenRow(row).rfind(text, 0) == 0; }

    script::RunResult screen;
};

TEST_F(MarkdownScreen, HeadingStrongEmphasisAndCodeEachInTheirColour) {
    EXPECT_TRUE(rowBegins(0, "Tool "));
    EXPECT_EQ(attrOf(0, "Tool"), 0x1E);
    EXPECT_TRUE(rowBegins(1, "════ "));
    EXPECT_EQ(attrOf(1, "═"), 0x1E);
    EXPECT_EQ(attrOf(3, "Run"), 0x1B);
    EXPECT_EQ(attrOf(3, "it"), 0x1F);
    EXPECT_EQ(attrOf(3, "care"), 0x1F);
    EXPECT_EQ(attrOf(3, "--flag"), 0x1C);
    EXPECT_EQ(attrOf(3, "."), 0x1B);  // the run closed again
}

TEST_F(MarkdownScreen, BulletAndWrappedItemHangUnderTheText) {
    EXPECT_TRUE(rowBegins(5, "■ a list item"));
    EXPECT_TRUE(rowBegins(6, "  there "));
    EXPECT_EQ(screen.screenRow(7), std::string(80, ' '));
}

TEST_F(MarkdownScreen, TableInBoxCharacters) {
    EXPECT_TRUE(rowBegins(8, "┌─────┬──────┐ "));
    EXPECT_TRUE(rowBegins(9, "│ Key │ Does │ "));
    EXPECT_EQ(attrOf(9, "Key"), 0x1F);
    EXPECT_EQ(attrOf(9, "│"), 0x1B);
    EXPECT_TRUE(rowBegins(10, "├─────┼──────┤ "));
    EXPECT_TRUE(rowBegins(11, "│ F1  │ help │ "));
    EXPECT_TRUE(rowBegins(12, "└─────┴──────┘ "));
}

}  // namespace
