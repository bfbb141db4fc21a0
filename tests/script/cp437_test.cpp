/*
 * Checks the code page 437 conversions in both directions, the display form that turns NUL and FFh
 * into blanks, and the UTF-8 writer and reader. Each test calls the functions directly with
 * literal values and shares no state with the others.
 */
#include "codec/cp437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, GlyphsOfTheControlRangeHouseAndHighHalf) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    } cases[] = {
        {0x01, 0x263A}, {0x07, 0x2022}, {0x0D, 0x266A}, {0x1B, 0x2190}, {0x1F, 0x25BC},
        {0x41, U'A'},   {0x7E, U'~'},   {0x7F, 0x2302}, {0x80, 0x00C7}, {0xB3, 0x2502},
        {0xC4, 0x2500}, {0xDB, 0x2588}, {0xE1, 0x00DF}, {0xFE, 0x25A0}, {0xFF, 0x00A0},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437::toUnicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, DisplayFormShowsNulAndFFAsBlanks) {
    EXPECT_EQ(cp437::displayGlyph(0x00), U' ');
    EXPECT_EQ(cp437::displayGlyph(0xFF), U' ');
    EXPECT_EQ(cp437::displayGlyph(0x03), char32_t{0x2665});
}

TEST(Cp437, EveryGlyphIsDistinctAndMapsBack) {
    std::set<char32_t> seen;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int b = 1; b < 256; ++b) {
        const char32_t glyph = cp437::toUnicode(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(seen.insert(glyph).second) << b;
        std::uint8_t back = 0;
        ASSERT_TRUE(cp437::fromUnicode(glyph, back)) << b;
        EXPECT_EQ(back, b);
    }
}

TEST(Cp437, FromUnicodeAsciiAliasesAndMissing) {
    std::uint8_t byte = 0;
    ASSERT_TRUE(cp437::fromUnicode(U'\t', byte));
    EXPECT_EQ(byte, 0x09);
    ASSERT_TRUE(cp437::fromUnicode(0x00DF, byte));
    EXPECT_EQ(byte, 0xE1);
    // Two code points may lead to one byte: U+00DF and U+03B2 both give E1h, while toUnicode(0xE1)
    // gives only U+00DF.
    ASSERT_TRUE(cp437::fromUnicode(0x03B2, byte));
    EXPECT_EQ(byte, 0xE1);
    ASSERT_TRUE(cp437::fromUnicode(0x03BC, byte));
    EXPECT_EQ(byte, 0xE6);
    EXPECT_FALSE(cp437::fromUnicode(0x20AC, byte));  // euro sign
    EXPECT_FALSE(cp437::fromUnicode(0x4E00, byte));
}

TEST(Cp437, Utf8RoundTripAndRejects) {
    for (char32_t cp : {char32_t{0x41}, char32_t{0xE9}, char32_t{0x2302}, char32_t{0x1F600}}) {
        std::string s;
        cp437::appendUtf8(s, cp);
        std::size_t pos = 0;
        char32_t back = 0;
        ASSERT_TRUE(cp437::decodeUtf8(s, pos, back));
        EXPECT_EQ(back, cp);
        EXPECT_EQ(pos, s.size());
    }
    // In order: an overlong NUL, a three-byte sequence cut after two, the surrogate U+D800, a
    // value of 110000h above the Unicode limit, a lone continuation byte, and a byte that starts
    // no sequence. A refusal must leave pos at 0.
    const char* bad[] = {"\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF"};
    for (const char* s : bad) {
        std::size_t pos = 0;
        char32_t cp = 0;
        EXPECT_FALSE(cp437::decodeUtf8(s, pos, cp)) << s;
        EXPECT_EQ(pos, 0u);
    }
}

TEST(Cp437, DisplayUtf8OfARow) {
    const std::uint8_t row[] = {0x00, 'a', 0xC9, 0xCD, 0xFF};
    EXPECT_EQ(cp437::displayUtf8(row, sizeof row), " a\u2554\u2550 ");
}

}  // namespace
