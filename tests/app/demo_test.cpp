#include "app/demo_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/image_check.hpp"
#include "app/plain_text.hpp"
#include "platform/host/script/run.hpp"

namespace {

// The demo shows what a document can hold: several pages, tabs, runs in the
// three toggle colours, and one line of each marked section at a page top.
TEST(Demo, BuildsIntoADocumentThatHoldsEveryKindOfContent) {
    const builder::BuildResult demo = app::demoImage();
    ASSERT_TRUE(demo.ok) << demo.error;
    ASSERT_TRUE(app::checkImage(demo.image, 0x2A).ok());
    std::vector<std::vector<std::uint8_t>> lines;
    for (std::size_t at = 0x2A; at < demo.image.size(); at += 1 + demo.image[at])
        lines.emplace_back(demo.image.begin() + at + 1, demo.image.begin() + at + 1 + demo.image[at]);
    EXPECT_GT(lines.size(), 48u);
    const auto count = [&lines](std::uint8_t byte) {
        std::vector<std::size_t> holding;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (std::find(lines[i].begin(), lines[i].end(), byte) != lines[i].end()) holding.push_back(i);
        return holding;
    };
    EXPECT_GT(count(0x09).size(), 10u);
    for (std::uint8_t toggle : {0xE0, 0xE1, 0xE2}) EXPECT_FALSE(count(toggle).empty()) << int(toggle);
    const auto f2 = count(0x00), f3 = count(0xFF);
    ASSERT_EQ(f2.size(), 1u);
    ASSERT_EQ(f3.size(), 1u);
    EXPECT_EQ(f2[0] % 24, 0u);
    EXPECT_EQ(f3[0] % 24, 0u);
    for (const auto& line : lines) EXPECT_LE(app::expandedLength(line.data(), line.size()), 80u);
}

// The guide tells how the page prompt takes its digits, and its own example
// does what it says on the viewer: the digit that opens the prompt is no part
// of the number.
TEST(Demo, GuideSaysHowThePagePromptTakesADigit) {
    const builder::BuildResult demo = app::demoImage();
    ASSERT_TRUE(demo.ok) << demo.error;
    const std::string text = app::readableText(demo.image, 0x2A);
    EXPECT_EQ(text.find("type its number, then Enter"), std::string::npos);
    for (const char* said : {"the page prompt; this digit is not part of the number",
                             "To reach page 5, press 5, then 5 and Enter;", "a field of 12 places"})
        EXPECT_NE(text.find(said), std::string::npos) << said;
    const auto top = [&demo](const std::vector<std::string>& keys) {
        return script::runDocument(demo.image, {}, keys).screenRow(0);
    };
    const std::string page5 = top({"PgDn", "PgDn", "PgDn", "PgDn"});
    EXPECT_NE(page5.find("Building it"), std::string::npos) << page5;
    EXPECT_EQ(top({"'5'", "'5'", "Enter"}), page5);
    EXPECT_EQ(top({"'9'", "'0'", "'0'", "'5'"}), page5);  // the third digit goes there at once
}

}  // namespace
