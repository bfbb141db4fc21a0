// Markdown that once broke the builder: each case must build, or be refused
// with a reason, and keep its text.
#include <gtest/gtest.h>

#include "tests/builder/built.hpp"

namespace {

using builttest::Lines;
using builttest::markdown;

// An "&" and a ";" around something that is no entity, in an HTML block, an
// attribute and running text: the run is text as written. The parser was
// once handed such a run as a slice of the block and read on past it.
TEST(HostileMarkdown, AmpersandRunsThatAreNoEntitiesStayAsWritten) {
    EXPECT_EQ(markdown("<p>&[](;)</p>\n"), (Lines{"&[](;)"}));
    EXPECT_EQ(markdown("<p>&[](x;)</p><p>&[x](;</p>"), (Lines{"&[](x;)", "", "&[x](;"}));
    EXPECT_EQ(markdown("text <img alt=\"&[](;)\"> inline"), (Lines{"text [&[](;)] inline"}));
    EXPECT_EQ(markdown("<div>&*a*; &`b`; &#; &#x; &#12345678; &#xABCDEFG;</div>"),
              (Lines{"&*a*; &`b`; &#; &#x; &#12345678; &#xABCDEFG;"}));
}

TEST(HostileMarkdown, EntitiesInHtmlStillDecode) {
    EXPECT_EQ(markdown("<p>&copy; &#233; &#xE9; &amp; &nosuchname;</p>"), (Lines{"(C) \x82 \x82 & &nosuchname;"}));
}

}  // namespace
