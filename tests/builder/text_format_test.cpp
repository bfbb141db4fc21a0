// The text format: what a text file of any kind becomes, line by line.
#include <gtest/gtest.h>

#include "tests/builder/built.hpp"

namespace {

using builttest::build;
using builttest::lines;
using builttest::Lines;
using builttest::withWidth;

// Both default codes occur in the text as letters, so the build has to pick other toggle codes.
// The no-break space is stored as a plain space, since its own byte FFh would read as a section
// mark.
TEST(TextFormat, NoCharacterBecomesAColourSwitchOrAMark) {
    // ß is the default second toggle code and α the first: here they are letters.
    const auto built = build("Straße und Gruß\nα\u00A0β\n");
    ASSERT_TRUE(built.result.ok()) << built.result.error();
    // The literal is split after \xE1 because the following e would be taken as another hex digit.
    EXPECT_EQ(built.lines, (Lines{"Stra\xE1" "e und Gru\xE1", "\xE0 \xE1"}));
    // A usable code is no control byte, is not the mark FFh, and occurs nowhere in the stored
    // lines.
    for (std::uint8_t code : built.codes) {
        EXPECT_GE(code, 0x20);
        EXPECT_NE(code, 0xFF);
        for (const std::string& line : built.lines) EXPECT_EQ(line.find(static_cast<char>(code)), std::string::npos);
    }
    EXPECT_NE(built.codes[0], built.codes[1]);
    EXPECT_NE(built.codes[1], built.codes[2]);
    EXPECT_EQ(built.codes[2], 0xE2);  // free, so kept
}

TEST(TextFormat, MissingCharactersAreTransliteratedAndTold) {
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"©", "(C)"},  {"ř", "r"},     {"“x”", "\"x\""}, {"…", "..."}, {"—", "--"},
        {"ł ø", "l o"}, {"中", "zhong"}, {"\U0001F9FF", ":nazar_amulet:"}, {"\uE000", "?"},
        {"•", "\xF9"},                                   // ∙: the code page's • is 07h, the bell of the DOS console
        {"a\u200Bb", "ab"},                               // a zero-width space leaves nothing
        {"é ░", "\x82 \xB0"},                             // what the code page holds stays itself
        {"cafe\u0301 nin\u0303o", "caf\x82 ni\xA4o"},      // a letter and its combining accent, as one
        {"E\u0300 e\u0301\u0301", "E \x82"},              // E grave is no glyph: its accent goes, as a second one does
    };
    for (const auto& c : cases) EXPECT_EQ(lines(c.text), (Lines{c.stored})) << c.text;

    const auto built = build("ok\n© and “that” … ř —\n");
    ASSERT_TRUE(built.result.ok());
    EXPECT_EQ(built.result.value().notes,
              (Lines{"t.txt: replaced 6 characters that the PC cannot show (--strict refuses them instead); "
                     "the first 5:",
                     "t.txt:2:1: '©' (U+00A9) became '(C)'", "t.txt:2:7: '“' (U+201C) became '\"'",
                     "t.txt:2:12: '”' (U+201D) became '\"'", "t.txt:2:14: '…' (U+2026) became '...'",
                     "t.txt:2:16: 'ř' (U+0159) became 'r'"}));
    EXPECT_TRUE(build("plain ASCII and é\n").result.value().notes.empty());
    EXPECT_TRUE(build("combined: e\u0301\n").result.value().notes.empty());
}

TEST(TextFormat, StrictRefusesAtTheFirstReplacement) {
    builder::BuildOptions strict;
    strict.strict = true;
    const auto built = build("fine\nab©\n", strict);
    EXPECT_FALSE(built.result.ok());
    EXPECT_EQ(built.result.failure().kind, documentfile::Diagnostic::Kind::located);
    EXPECT_EQ(built.result.error(), "t.txt:2:3: '©' (U+00A9) has no code page 437 form");
    EXPECT_EQ(build("a\x07", strict).result.error(), "t.txt:1:2: the control character 07h cannot stand in a document");
}

TEST(TextFormat, EncodingsAreRecognisedOrNamed) {
    EXPECT_EQ(lines("\xEF\xBB\xBF" "caf\xC3\xA9"), (Lines{"caf\x82"}));
    // The lengths are given because the literals hold NUL bytes: 2 bytes of mark and 5 characters
    // of 2 bytes make 12. The second text is big-endian and has no line end, hence 10.
    EXPECT_EQ(lines(std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\n\0", 12)), (Lines{"caf\x82"}));
    EXPECT_EQ(lines(std::string("\xFE\xFF\0c\0a\0f\0\xE9", 10)), (Lines{"caf\x82"}));

    // E9h followed by a space is not UTF-8, so the text is read as Windows-1252. There 93h and 94h
    // are curly quotes, which are then replaced by plain ones. The guess is the first note.
    const auto guessed = build("caf\xE9 \x93q\x94\n");
    ASSERT_TRUE(guessed.result.ok());
    EXPECT_EQ(guessed.lines, (Lines{"caf\x82 \"q\""}));
    EXPECT_EQ(guessed.result.value().notes.at(0), "t.txt: not UTF-8, read as Windows-1252 (--encoding NAME names another)");

    builder::BuildOptions latin2;
    latin2.encoding = "ISO-8859-2";
    // F8h, EDh and B9h are ř, í and š in this encoding. Only í has a code page form, A1h; the
    // others lose their accents.
    EXPECT_EQ(lines("p\xF8\xEDli\xB9", latin2), (Lines{"pr\xA1lis"}));  // příliš
    latin2.encoding = "NO-SUCH-CODE";
    EXPECT_EQ(build("x", latin2).result.error(), "t.txt: unknown encoding NO-SUCH-CODE (iconv --list names those known)");
    latin2.encoding = "UTF-8";
    // Once UTF-8 is named there is no falling back to Windows-1252: the bad byte is an error, its
    // place counted from 1.
    EXPECT_EQ(build("ok\xFF", latin2).result.error(), "t.txt: not UTF-8 at byte 3");
}

TEST(TextFormat, LineEndsOfEverySystem) {
    // A lone carriage return ends a line here, whereas the raw format refuses it.
    EXPECT_EQ(lines("a\nb\r\nc\rd\n\ne"), (Lines{"a", "b", "c", "d", "", "e"}));
    EXPECT_EQ(lines(""), (Lines{""}));
    EXPECT_EQ(lines("\n"), (Lines{""}));
}

TEST(TextFormat, WideLinesWrapAtWordsKeepingTheirIndent) {
    std::string words;
    for (int i = 0; i < 30; ++i) words += (i ? " word" : "word") + std::to_string(i);
    const Lines wrapped = lines("    " + words);
    ASSERT_GE(wrapped.size(), 3u);
    std::string joined;
    for (const std::string& line : wrapped) {
        EXPECT_LE(line.size(), 80u) << line;
        EXPECT_EQ(line.substr(0, 4), "    ") << line;
        EXPECT_NE(line[4], ' ') << line;
        joined += (joined.empty() ? "" : " ") + line.substr(4);
    }
    EXPECT_EQ(joined, words);

    EXPECT_EQ(lines("  * " + words, withWidth(40)).at(1).substr(0, 5), "    w");  // hangs under the item's text
    EXPECT_EQ(lines("12. " + words, withWidth(40)).at(1).substr(0, 5), "    w");
    EXPECT_EQ(lines(std::string(200, 'x')), (Lines{std::string(80, 'x'), std::string(80, 'x'), std::string(40, 'x')}));
    EXPECT_EQ(lines("a\tb\tc"), (Lines{"a       b       c"}));  // stops of 8, as the file shows in an editor
    // A line that fits stands as it is; one that does not keeps half a row for its text.
    EXPECT_EQ(lines(std::string(60, ' ') + "June 2007  "), (Lines{std::string(60, ' ') + "June 2007  "}));
    EXPECT_EQ(lines(std::string(100, ' ') + "far away", withWidth(40)), (Lines{std::string(20, ' ') + "far away"}));

}

// --no-wrap keeps each line a row as it stands; a line wider than the screen
// is refused with its number, not left to run into the next screen row.
TEST(TextFormat, NoWrapKeepsLinesThatFitAndRefusesWiderOnes) {
    builder::BuildOptions noWrap;
    noWrap.wrap = false;
    const std::string fits(80, 'y');
    EXPECT_EQ(lines(fits + "\n" + std::string(10, '\t') + "\n" + fits + "   ", noWrap),
              (Lines{fits, "", fits}));  // blanks past the edge go, as when wrapping
    const std::string why = " columns wide, and a row holds 80; --no-wrap keeps every line as it stands (leave it out to wrap lines)";
    const struct {
        std::string text;
        std::string refusal;
    } wide[] = {
        {std::string(81, 'y'), "t.txt:1: the line is 81" + why},
        {"a\r\nb\rc\n" + std::string(120, 'y') + "\nd", "t.txt:4: the line is 120" + why},
        {"a\n" + std::string(200, 'y'), "t.txt:2: the line is 200" + why},
        {"a\n\n" + std::string(11, '\t') + "x", "t.txt:3: the line is 89" + why},
    };
    for (const auto& [text, refusal] : wide) EXPECT_EQ(build(text, noWrap).result.error(), refusal);
}

// A text laid out in columns keeps them: a wrapped row goes on under the
// column where it broke, and a letter spelled in more cells than its column
// takes them from the gap after it.
TEST(TextFormat, ColumnLayoutsKeepTheirColumns) {
    const std::string row = "SIG    24     for security signature    [RFC2535], [RFC3755], [RFC4034]";
    EXPECT_EQ(lines(row, withWidth(60)), (Lines{"SIG    24     for security signature    [RFC2535],",
                                                std::string(40, ' ') + "[RFC3755], [RFC4034]"}));
    // Too far in to leave a quarter of the row: under the line's indent, as other text.
    EXPECT_EQ(lines("key" + std::string(60, ' ') + "a value that wraps", withWidth(70)),
              (Lines{"key" + std::string(60, ' ') + "a value", "that wraps"}));
    // Two blanks after a sentence's stop part no columns.
    EXPECT_EQ(lines("It ends.  Then a long sentence goes past the end of the row.", withWidth(40)),
              (Lines{"It ends.  Then a long sentence goes past", "the end of the row."}));
    EXPECT_EQ(lines("Þorn   25   key\nAbc    26   key"), (Lines{"THorn  25   key", "Abc    26   key"}));
    EXPECT_EQ(lines("中文    26   key\nAbcd    27   key"), (Lines{"zhong wen 26   key", "Abcd    27   key"}));
    EXPECT_EQ(lines("Þorn"), (Lines{"THorn"}));  // no column after it: nothing to keep
}

TEST(TextFormat, ControlCharacters) {
    // A form feed between texts leaves an empty row between them; one alone on its line gives a
    // single empty row.
    EXPECT_EQ(lines("a\fb\n\f\nc"), (Lines{"a", "", "b", "", "c"}));
    EXPECT_EQ(lines("\x1b[1;31mred\x1b[0m plain"), (Lines{"red plain"}));
    EXPECT_EQ(lines("N\bNA\bAM\bME\bE _\bl_\bs"), (Lines{"NAME ls"}));  // nroff's bold and underline
    // With no character before it to strike over, a backspace is replaced like other control
    // characters.
    EXPECT_EQ(lines("\bx"), (Lines{"?x"}));
    // The colour sequences above vanish whole, but this escape sequence is not removed: its escape
    // byte becomes '?' and '(B' stays as text.
    const auto built = build("x\x07y \x1b(B");
    EXPECT_EQ(built.lines, (Lines{"x?y ?(B"}));
    // Entry 0 is the summary, so the first replaced character stands at entry 1.
    EXPECT_EQ(built.result.value().notes.at(1), "t.txt:1:2: the control character 07h became '?'");
}

TEST(TextFormat, LimitsAndWhatIsNoText) {
    EXPECT_EQ(build(std::string(65536, '\n')).result.error(), "t.txt makes more than 65535 lines; a document holds at most 65535");
    std::string wide;
    for (int i = 0; i < 33000; ++i) wide += std::string(100, 'w') + "\n";  // 66000 rows once wrapped
    EXPECT_EQ(build(wide).result.error(), "t.txt makes more than 65535 lines; a document holds at most 65535");
    EXPECT_EQ(build(std::string(65535, '\n')).lines.size(), 65535u);

    EXPECT_EQ(build(std::string("ELF\0\1", 5)).result.error(), "t.txt: holds NUL bytes, so it is no text file");
    EXPECT_EQ(build(std::string("h\0i\0", 4)).result.error(),
              "t.txt: holds NUL bytes, so it is no text file (or UTF-16 without its byte order mark: give --encoding "
              "UTF-16LE)");
    std::string data;
    for (int i = 0; i < 200; ++i) data += static_cast<char>(1 + i % 8);
    EXPECT_EQ(build(data).result.error(), "t.txt: 200 of its 200 characters are control characters, so it is no text file");
}

TEST(TextFormat, SectionMarksStandLastOnTheLineAsked) {
    builder::BuildOptions options;
    options.f2Line = "Chapter 2";
    options.f3Line = "Index";
    // The indent is skipped when matching, and the first match takes the mark: 'Chapter 2 again'
    // gets none. The length 18 is 17 characters and the 00h that marks F2; FFh marks F3.
    EXPECT_EQ(lines("Chapter 1\n  Chapter 2: more\nChapter 2 again\nIndex", options),
              (Lines{"Chapter 1", std::string("  Chapter 2: more\0", 18), "Chapter 2 again", "Index\xFF"}));

    // A full line keeps its mark within the 80 columns.
    options.f3Line.clear();
    // The text fills exactly 80 columns, so the mark would be the 81st. The line wraps instead,
    // and the mark goes on the row that holds the heading.
    EXPECT_EQ(lines("Chapter 2 " + std::string(70, 'z'), options), (Lines{std::string("Chapter 2\0", 10), std::string(70, 'z')}));
    EXPECT_EQ(build("Chapter 1", options).result.error(), "t.txt: no line begins with 'Chapter 2' (--f2)");
}

}  // namespace
