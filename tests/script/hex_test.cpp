/*
 * Checks the writing of upper-case hex digits and the reading of one byte from text, where
 * parseByte accepts a 0x prefix and parseDigits does not.
 */
#include "codec/hex.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Hex, WritesUpperCaseDigitsToAWidth) {
    EXPECT_EQ(hex::digits(0), "0");
    EXPECT_EQ(hex::digits(0xFD3), "FD3");
    EXPECT_EQ(hex::digits(0x1B, 4), "001B");
    EXPECT_EQ(hex::digits(0x1F600, 4), "1F600");  // wider when the value needs it
    EXPECT_EQ(hex::suffixed(0x0E, 2), "0Eh");
    std::string out = "x";
    // The bytes are added behind the text already there, two digits each, so 0x7 becomes 07.
    hex::appendBytes(out, {0x00, 0xAF, 0x7});
    EXPECT_EQ(out, "x00AF07");
}

TEST(Hex, ReadsOneOrTwoDigitsWithOrWithout0x) {
    struct Case {
        const char* text;
        bool parsed;
        std::uint8_t byte;
        bool withoutPrefix;  // what parseDigits says of the same text
    };
    const Case cases[] = {
        {"1B", true, 0x1B, true},  {"e0", true, 0xE0, true},  {"7", true, 0x07, true},
        {"0x1b", true, 0x1B, false}, {"0XFF", true, 0xFF, false}, {"0x7", true, 0x07, false},
        {"", false, 0, false},      {"0x", false, 0, false},    {"123", false, 0, false},
        {"0x123", false, 0, false}, {"G1", false, 0, false},    {"1 ", false, 0, false},
    };
    for (const Case& c : cases) {
        // 55h is the result of none of the accepted cases, so finding it again after a refusal
        // shows that the parser did not write to the output.
        std::uint8_t byte = 0x55;
        EXPECT_EQ(hex::parseByte(c.text, byte), c.parsed) << c.text;
        EXPECT_EQ(byte, c.parsed ? c.byte : 0x55) << c.text;  // untouched when refused
        std::uint8_t bare = 0;
        EXPECT_EQ(hex::parseDigits(c.text, bare), c.withoutPrefix) << c.text;
    }
}

}  // namespace
