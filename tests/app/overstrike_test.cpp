// Overstrikes as nroff writes them come out as the character that stays.
#include <gtest/gtest.h>

#include <string>

#include "app/overstrike.hpp"

namespace {

using namespace std::string_literals;

std::string struck(const std::string& text) {
    const std::vector<std::uint8_t> out = app::withoutOverstrikes(std::vector<std::uint8_t>(text.begin(), text.end()));
    return std::string(out.begin(), out.end());
}

TEST(Overstrike, KeepsTheCharacterThatStays) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"N\bNA\bAM\bME\bE", "NAME"},                              // bold
        {"_\bf_\bi_\bl_\be", "file"},                              // underlined
        {"\xC3\xA9\b\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},      // over a character of two bytes
        {"\bfirst\n\bline", "\bfirst\n\bline"},                    // nothing before it on its line
        {"plain text\n", "plain text\n"},
        {"\xFF\xFE" "a\0\b\0"s, "\xFF\xFE" "a\0\b\0"s},            // UTF-16: 08h is half a character
    };
    for (const auto& c : cases) EXPECT_EQ(struck(c.text), c.shown) << c.text;
}

}  // namespace
