// Links as a text browser shows them: the text and its number, the numbered
// addresses at the end (--links end), or each address after its text
// (inline), or none; images as their text in brackets; badges short.
#include <gtest/gtest.h>

#include "tests/builder/built.hpp"

namespace {

using builttest::Lines;
using builttest::markdown;

const Lines LINKS_TITLE = {"", "$1Links$1", "$1\xC4\xC4\xC4\xC4\xC4$1", ""};

Lines withAddresses(Lines text, const Lines& addresses) {
    text.insert(text.end(), LINKS_TITLE.begin(), LINKS_TITLE.end());
    text.insert(text.end(), addresses.begin(), addresses.end());
    return text;
}

builder::BuildOptions links(builder::LinkStyle style, std::size_t width = 80) {
    builder::BuildOptions options = builttest::withWidth(width);
    options.links = style;
    return options;
}

TEST(Links, NumberedInTheTextAndListedAtTheEnd) {
    EXPECT_EQ(markdown("# T\n\nSee [the site](https://e.org/) and [docs](d.md).\n\n## More\n\n[Again](https://e.org/), "
                       "<https://x.org>, www.w.org, [up](#t), <a@b.org>."),
              withAddresses({"$1T$1", "$1\xCD$1", "", "See the site[1] and docs[2].", "", "$1More$1", "$1\xC4\xC4\xC4\xC4$1",
                             "", "Again[1], https://x.org, www.w.org, up, a@b.org."},
                            {"[1] https://e.org/", "[2] d.md"}));
    // An address wider than the row is cut there, its rows under its first.
    const std::string address = "https://example.org/" + std::string(30, 'p');
    EXPECT_EQ(markdown("[x](" + address + ")", links(builder::LinkStyle::end, 30)),
              withAddresses({"x[1]"}, {"[1] " + address.substr(0, 26), "    " + address.substr(26, 26)}));
}

TEST(Links, InlineOrNoneAsAsked) {
    const std::string text = "A [long link text](https://example.org/path) here and more words";
    EXPECT_EQ(markdown(text, links(builder::LinkStyle::inline_, 40)),
              (Lines{"A long link text", "<https://example.org/path> here and more", "words"}));
    EXPECT_EQ(markdown(text, links(builder::LinkStyle::none)), (Lines{"A long link text here and more words"}));
}

TEST(Links, AnAddressWiderThanTheRowGoesOnPastAMark) {
    const std::string address = "https://example.org/" + std::string(30, 'p');
    EXPECT_EQ(markdown("See " + address + " now", builttest::withWidth(30)),
              (Lines{"See", address.substr(0, 29) + "\xAF", address.substr(29) + " now"}));
    EXPECT_EQ(markdown("- [x](" + address + ")", links(builder::LinkStyle::inline_, 30)),
              (Lines{"\xFE x", "  <" + address.substr(0, 26) + "\xAF", "  " + address.substr(26) + ">"}));
    EXPECT_EQ(markdown("See " + address.substr(0, 30), builttest::withWidth(30)), (Lines{"See", address.substr(0, 30)}));  // fits alone
}

TEST(Links, ImagesShowTheirTextInBrackets) {
    EXPECT_EQ(markdown("![logo](l.png) ![](img/shot.png?raw=true) <img src=\"a/b.svg\"> <img alt=\"Pic\" src=\"p\">\n\n"
                       "## Later\n\n[![late](b.svg)](https://late)"),
              withAddresses({"[logo] [shot.png] [b.svg] [Pic]", "", "$1Later$1", "$1\xC4\xC4\xC4\xC4\xC4$1", "",
                             "[late][1]"},
                            {"[1] https://late"}));
}

TEST(Links, BadgesBeforeTheSecondHeadingAreShort) {
    EXPECT_EQ(markdown("[![CI](https://ci/b.svg)](https://ci) [![cov](c.svg)](https://cov)\n\n# Tool\n\n"
                       "[![x](x.svg)](https://x)\n[![y](y.svg)](https://y)\n\nText [a](https://a)."),
              withAddresses({"[CI] [cov]", "", "$1Tool$1", "$1\xCD\xCD\xCD\xCD$1", "", "[x] [y]", "", "Text a[1]."},
                            {"[1] https://a"}));
    // Badges with words between them are links like any other.
    EXPECT_EQ(markdown("[![CI](b.svg)](https://ci) passing"),
              withAddresses({"[CI][1] passing"}, {"[1] https://ci"}));
}

// Each address's number is found at once: a text of a hundred thousand
// addresses makes its list of them, and more rows than a document holds.
TEST(Links, ManyAddressesAreNumberedEachAtOnce) {
    std::string text;
    for (int i = 0; i < 100'000; ++i) text += "[a](h" + std::to_string(i) + ") ";
    EXPECT_EQ(builttest::build(text + "[b](h7)", {}, "t.md").result.error(),
              "t.md makes more than 65535 lines; a document holds at most 65535");
    EXPECT_EQ(markdown("[a](x) [b](y) [c](x)"), withAddresses({"a[1] b[2] c[1]"}, {"[1] x", "[2] y"}));
}

// An HTML link is numbered as a Markdown one is, its address's entities
// decoded; an anchor without an address is none; a paragraph of linked HTML
// images is a row of badges.
TEST(Links, HtmlLinksAreLinksAndBadges) {
    EXPECT_EQ(markdown("<p>See <a href=\"https://x.org/?a=1&amp;b=2\">the site</a> <a id=\"top\"></a>or\n"
                       "<a href=\"fr.md\">Fran\xC3\xA7" "ais </a>\xC2\xB7 <a href=\"#up\">up</a></p>"),
              withAddresses({"See the site[1] or Fran\x87" "ais[2] \xFA up"}, {"[1] https://x.org/?a=1&b=2", "[2] fr.md"}));
    EXPECT_EQ(markdown("<p align=\"center\">\n  <a href=\"https://ci\"><img alt=\"CI\" src=\"b.svg\"></a>\n"
                       "  <a href=\"https://cov\"><img src=\"c.svg\"></a>\n</p>\n\n<p><a href=\"https://d\">Docs</a></p>"),
              withAddresses({"[CI] [c.svg]", "", "Docs[1]"}, {"[1] https://d"}));
    EXPECT_EQ(markdown("Read <a href=\"https://x.org\">this</a>.", links(builder::LinkStyle::inline_)),
              (Lines{"Read this <https://x.org>."}));
}

}  // namespace
