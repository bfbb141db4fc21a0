/*
 * Checks how text becomes the records of a document, one per line, and which input is refused.
 * Most tests go through the helper lines(), which turns each record into a string for comparison;
 * the tests of refusals and of the largest line count call recordsFromText themselves, since they
 * need the result object. The last test goes through the whole build instead, to see an encoding
 * converted before the bytes are taken.
 */
#include "builder/raw_text.hpp"
#include "tests/builder/built.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A refusal fails the test here with its message and yields no lines. EXPECT is used since gtest's
// ASSERT macros cannot return from a function that has a value.
std::vector<std::string> lines(const std::string& text, builder::TextEncoding encoding = builder::TextEncoding::utf8) {
    const builder::TextRecords result = builder::recordsFromText("t.txt", text, encoding);
    EXPECT_TRUE(result.ok()) << result.error();
    std::vector<std::string> out;
    if (!result.ok()) return out;
    for (const auto& record : result.value()) out.emplace_back(record.begin(), record.end());
    return out;
}

using Lines = std::vector<std::string>;

TEST(TextRecords, LineEndsGoAndTabsStay) {
    EXPECT_EQ(lines("a\tb\r\nc\n\nd"), (Lines{"a\tb", "c", "", "d"}));
    EXPECT_EQ(lines("one\r\ntwo\r\n"), (Lines{"one", "two"}));
    EXPECT_EQ(lines("\n"), (Lines{""}));
    // An empty text is a document of one empty line.
    EXPECT_EQ(lines(""), (Lines{""}));
    EXPECT_EQ(lines("\xEF\xBB\xBF"), (Lines{""}));
}

TEST(TextRecords, Utf8BecomesCodePage437) {
    // α ß Γ are the default toggle codes; the other pictures are their own bytes.
    EXPECT_EQ(lines("αyellowα ßwhiteß Γredτ"),
              (Lines{"\xE0yellow\xE0 \xE1white\xE1 \xE2red\xE7"}));
    // ♀ may become the control byte 0Ch; the pictures of 09h and 0Ah are refused below, as they
    // would read as a tab and a line end.
    EXPECT_EQ(lines("é ░ ═ ☺ ⌂ ♀"), (Lines{"\x82 \xB0 \xCD \x01 \x7F \x0C"}));
}

TEST(TextRecords, SectionMarkersAndByteOrderMark) {
    EXPECT_EQ(lines("\xEF\xBB\xBFstart"), (Lines{"start"}));
    // The explicit length 3 keeps the leading NUL, at which a plain C string would end. "\xFF"
    // stands apart from "F3" because the hex escape would take in those digits too.
    EXPECT_EQ(lines(std::string("\0F2", 3) + "\n␀F2\n\u00A0F3"),
              (Lines{std::string("\0F2", 3), std::string("\0F2", 3), "\xFF" "F3"}));
}

TEST(TextRecords, Cp437BytesPassAsTheyAre) {
    EXPECT_EQ(lines("\xE0\xB0\x82\tx\r\n\xFF", builder::TextEncoding::cp437), (Lines{"\xE0\xB0\x82\tx", "\xFF"}));
}

TEST(TextRecords, SixteenTabsFitSeventeenDoNot) {
    // Sixteen tabs expand to 16 * 8 = 128 columns, just the limit, yet the record stores 16 bytes.
    EXPECT_EQ(lines(std::string(16, '\t')).at(0).size(), 16u);
    EXPECT_EQ(lines(std::string(128, 'x')).at(0).size(), 128u);
}

// Columns count characters, not expanded width: 15 tabs reach 120, eight digits 128, so z is the
// 24th character and the first too many.
TEST(TextRecords, RefusalsNameTheirPlace) {
    struct Case {
        std::string text;
        builder::TextEncoding encoding;
        std::string error;
    } cases[] = {
        {"ok\nab☃", builder::TextEncoding::utf8, "t.txt:2:3: '☃' (U+2603) has no code page 437 form"},
        {"ok\nx\xC3(", builder::TextEncoding::utf8, "t.txt:2:2: not UTF-8 (byte C3h)"},
        {"x\xFF", builder::TextEncoding::utf8, "t.txt:1:2: not UTF-8 (byte FFh)"},
        {"a\rb", builder::TextEncoding::cp437, "t.txt:1:2: a carriage return inside a line"},
        {"x\n" + std::string(128, 'y') + "z", builder::TextEncoding::utf8,
         "t.txt:2:129: the line expands to more than 128 bytes"},
        {"x\n" + std::string(15, '\t') + "12345678z", builder::TextEncoding::utf8,
         "t.txt:2:24: the line expands to more than 128 bytes"},
        {"ab○", builder::TextEncoding::utf8, "t.txt:1:3: '○' (U+25CB) is code page 437 byte 09h, a tab"},
        {"◙", builder::TextEncoding::utf8, "t.txt:1:1: '◙' (U+25D9) is code page 437 byte 0Ah, a line end"},
        {std::string(65536, '\n'), builder::TextEncoding::utf8, "t.txt:65536:1: more than 65535 lines"},
    };
    for (const Case& c : cases) {
        const builder::TextRecords result = builder::recordsFromText("t.txt", c.text, c.encoding);
        EXPECT_FALSE(result.ok()) << c.error;
        EXPECT_EQ(result.failure().kind, documentfile::Diagnostic::Kind::located) << c.error;
        // Only the beginning is compared, so a message may go on after the expected text.
        EXPECT_EQ(result.error().substr(0, c.error.size()), c.error);
    }
}

TEST(TextRecords, SixtyFiveThousandFiveHundredThirtyFiveLinesFit) {
    // The last line end opens no further line, so 65535 of them make 65535 records.
    const builder::TextRecords result = builder::recordsFromText("t.txt", std::string(65535, '\n'), builder::TextEncoding::utf8);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value().size(), 65535u);
}

}  // namespace

namespace {

// Raw text in another encoding is read first, then taken byte for byte as
// the author wrote it: here ß, in Latin-1, switches the second colour run.
TEST(RawFormat, AnEncodingNamedIsReadFirst) {
    builder::BuildOptions options;
    options.format = builder::InputFormat::raw;
    options.encoding = "ISO-8859-1";
    const auto built = builttest::build("\xDFwhite\xDF", options);
    ASSERT_TRUE(built.result.ok()) << built.result.error();
    EXPECT_EQ(built.lines, (builttest::Lines{"\xE1white\xE1"}));
    // DFh is ß in Latin-1 and E1h in code page 437, the second toggle code.
    EXPECT_EQ(built.codes[1], 0xE1);
}

}  // namespace
