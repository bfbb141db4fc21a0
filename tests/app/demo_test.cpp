#include "app/demo_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "documentfile/image_check.hpp"
#include "app/plain_text.hpp"
#include "platform/host/script/run.hpp"

namespace {

// The demo is the guide in Markdown and shows every element of it: several
// pages, headings underlined, runs in the three toggle colours, lists, a
// quote, code, a table, a link and its address, a rule, and one line of each marked section.
TEST(Demo, BuildsIntoADocumentThatHoldsEveryKindOfContent) {
    const builder::BuildResult built = app::demoImage();
    ASSERT_TRUE(built.ok()) << built.error();
    const builder::BuiltDocument& demo = built.value();
    EXPECT_TRUE(demo.notes.empty());  // nothing of it needed replacing
    ASSERT_TRUE(documentfile::checkImage(demo.image, 0x2A).ok());
    std::vector<std::string> lines;
    for (std::size_t at = 0x2A; at < demo.image.size(); at += 1 + demo.image[at])
        lines.emplace_back(demo.image.begin() + at + 1, demo.image.begin() + at + 1 + demo.image[at]);
    EXPECT_GT(lines.size(), 72u);
    const auto holding = [&lines](const std::string& bytes) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(bytes) != std::string::npos) found.push_back(i);
        return found;
    };
    for (const char* element : {"\xCD\xCD\xCD", "\xC4\xC4\xC4",  // headings underlined
                                "\xE0", "\xE1", "\xE2",              // the three colour runs
                                "\xFE ", "  \xF9 ", "1. ", "[x] ",    // lists, nested, numbered, tasks
                                "\xB3 ", "\xDA\xC4", "the CommonMark site[1]", "[1] https://commonmark.org",
                                "[a picture of a PC screen]"})
        EXPECT_FALSE(holding(element).empty()) << element;
    EXPECT_FALSE(holding(std::string(80, '\xC4')).empty());  // the thematic break
    ASSERT_EQ(holding(std::string(1, '\0')).size(), 1u);
    ASSERT_EQ(holding("\xFF").size(), 1u);
    for (const auto& line : lines)
        EXPECT_LE(documentfile::expandedLength(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), 80u);
}

// The guide tells how the page prompt takes its digits, and its own example
// does what it says on the viewer: the digit that opens the prompt is no part
// of the number.
TEST(Demo, GuideSaysHowThePagePromptTakesADigit) {
    const builder::BuildResult built = app::demoImage();
    ASSERT_TRUE(built.ok()) << built.error();
    const builder::BuiltDocument& demo = built.value();
    // The guide's paragraphs are reflowed: a phrase may run on to the next row.
    std::string text = app::readableText(demo.image, 0x2A);
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_EQ(text.find("type its number, then Enter"), std::string::npos);
    for (const char* said : {"the page prompt; this digit is not part of the number",
                             "To reach page 5, press 5, then 5 and Enter;", "a field of 12 places"})
        EXPECT_NE(text.find(said), std::string::npos) << said;
    const auto top = [&demo](const std::vector<std::string>& keys) {
        return script::runDocument(demo.image, {}, keys).screenRow(0);
    };
    const std::string page5 = top({"PgDn", "PgDn", "PgDn", "PgDn"});
    EXPECT_NE(page5, top({}));
    EXPECT_EQ(top({"'5'", "'5'", "Enter"}), page5);
    EXPECT_EQ(top({"'9'", "'0'", "'0'", "'5'"}), page5);  // the third digit goes there at once
}

}  // namespace
