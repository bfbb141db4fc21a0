// Printing: Alt-H with tabs expanded, /h with the bytes as stored and two
// form feeds, the yes/no question, and a printer that fails.
#include <gtest/gtest.h>

#include "tests/copies/copies_run.hpp"

using namespace copytest;

namespace {

const std::string QUESTION = "Printer ready? <y/n>: ";
const std::string WRITE_ERROR = "DOS Write Error.\r\n";

script::RunOptions withTail(const char* tail) {
    script::RunOptions options;
    options.tail = tail;
    return options;
}

}  // namespace

// Prints the same document both ways: from the viewer, which expands tabs, sends no form feed and
// stays open, and with /h, which sends the stored bytes and two form feeds and then ends.
TEST(Print, EachLineReachesThePrinterWithCrLf) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string altH;
        std::string hardCopy;
    };
    // A tab becomes eight spaces wherever it stands, not a move to the next stop: a, tab, b prints
    // as ten characters. Strings holding a NUL carry the s suffix, without which they would end
    // there.
    const std::vector<Case> cases = {
        {"a tab", {"a\tb"}, "a        b\r\n", "a\tb\r\n\f\f"},
        {"an empty line", {"", "x"}, "\r\nx\r\n", "\r\nx\r\n\f\f"},
        {"sixteen tabs, the longest expansion", {std::string(16, '\t')}, std::string(128, ' ') + "\r\n",
         std::string(16, '\t') + "\r\n\f\f"},
        {"toggle codes, markers, a form feed", {"\xE0" "on\xE0", "m\0n"s, "\xFF", "p\fq"},
         "\xE0" "on\xE0\r\nm\0n\r\n\xFF\r\np\fq\r\n"s, "\xE0" "on\xE0\r\nm\0n\r\n\xFF\r\np\fq\r\n\f\f"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = testdoc::image(c.lines);
        script::RunResult viewer = script::runDocument(image, {}, {"Alt-H", "'y'"});
        EXPECT_EQ(text(viewer.printerBytes), c.altH);
        EXPECT_FALSE(viewer.ended);
        script::RunResult atStart = script::runDocument(image, withTail(" /h"), {"'y'"});
        EXPECT_EQ(text(atStart.printerBytes), c.hardCopy);
        EXPECT_TRUE(atStart.ended);
        EXPECT_EQ(atStart.exitCode, 0);
    }
}

TEST(Print, A742LineDocumentSends742LineEnds) {
    auto image = testdoc::numbered(742);
    std::string viewer = text(script::runDocument(image, {}, {"Alt-H", "'Y'"}).printerBytes);
    EXPECT_EQ(countOf(viewer, "\r\n"), 742);
    EXPECT_EQ(viewer.substr(0, 8), "line 0\r\n");
    // The last ten bytes are the last line and its line end, so the viewer's printing adds no form
    // feed after them.
    EXPECT_EQ(viewer.substr(viewer.size() - 10), "line 741\r\n");
    std::string atStart = text(script::runDocument(image, withTail(" /h"), {"'Y'"}).printerBytes);
    EXPECT_EQ(countOf(atStart, "\r\n"), 742);
    // Two bytes longer than the check above, for the two form feeds of /h.
    EXPECT_EQ(atStart.substr(atStart.size() - 12), "line 741\r\n\f\f");
}

// PgDn first moves the page 24 lines down, so a return to the document's start would show as a
// wrong top line. Keys that normally scroll count as a plain no here.
TEST(Print, OnlyYPrintsAndThePageComesBackAtItsTopLine) {
    struct Case {
        const char* answer;
        bool prints;
    };
    auto image = testdoc::numbered(100);
    // 79h is also the code of the letter y, and an extended key with that number is accepted as
    // yes.
    for (const Case& c : {Case{"'y'", true}, Case{"'Y'", true}, Case{"ext:0x79", true}, Case{"'n'", false},
                          Case{"Esc", false}, Case{"Enter", false}, Case{"click", false}, Case{"Down", false},
                          Case{"right", false}, Case{"'5'", false}}) {
        SCOPED_TRACE(c.answer);
        script::RunResult r = script::runDocument(image, {}, {"PgDn", "Alt-H", c.answer});
        EXPECT_EQ(r.printerBytes.empty(), !c.prints);
        EXPECT_FALSE(r.ended);
        EXPECT_EQ(topText(r), "line 24");
        EXPECT_EQ(r.bells, 0);
    }
}

TEST(Print, TheQuestionStandsAloneOnTheTextRows) {
    auto image = testdoc::numbered(100);
    script::RunResult plain = script::runDocument(image, {}, {});
    script::RunResult r = script::runDocument(image, {}, {"PgDn", "Alt-H"});
    for (int row = 0; row < 24; ++row) {
        std::string expected(80, ' ');
        // The question has 22 characters, so starting at column 29 = (80 - 22) / 2 centres it.
        if (row == 10) expected.replace(29, QUESTION.size(), QUESTION);
        EXPECT_EQ(r.screenRow(row), expected) << row;
    }
    // The bottom row has to match that of a run without keys: asking clears rows 0 to 23 and
    // leaves row 24 alone.
    EXPECT_EQ(r.screenRow(24), plain.screenRow(24));
    EXPECT_FALSE(r.cursor.visible);
}

// Whatever the answer, /h ends with code 0 and does not open the viewer. The answer is not echoed:
// the output is the question alone and the cursor stays just behind it, at column 22.
TEST(Print, HardCopyAsksWhereTheCursorIsAndEnds) {
    auto image = testdoc::numbered(100);
    for (const char* answer : {"'y'", "'n'", "Esc"}) {
        SCOPED_TRACE(answer);
        script::RunResult r = script::runDocument(image, withTail(" /h"), {answer});
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(text(r.stdoutBytes), QUESTION);
        EXPECT_EQ(bytesAt(r, 0, 0, 80), QUESTION + std::string(80 - QUESTION.size(), ' '));
        EXPECT_EQ(bytesAt(r, 1, 0, 80), std::string(80, ' '));  // the document is never shown
        EXPECT_EQ(r.cursor.row, 0);
        EXPECT_EQ(r.cursor.col, static_cast<int>(QUESTION.size()));
        EXPECT_TRUE(r.cursor.visible);
    }
}

// With no keys in the script the run stops at the question, which lets the test look at the cursor
// during the wait.
TEST(Print, HardCopyShowsTheCursorWhileItWaitsForTheAnswer) {
    script::RunResult r = script::runDocument(testdoc::numbered(100), withTail(" /h"), {});
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(text(r.stdoutBytes), QUESTION);
    // The viewer's own question hides the cursor; this one, asked before any page is drawn, shows
    // it.
    EXPECT_TRUE(r.cursor.visible);
    EXPECT_EQ(r.cursor.row, 0);
    EXPECT_EQ(r.cursor.col, static_cast<int>(QUESTION.size()));
}

TEST(Print, AFailedPrinterWriteEndsWithTheMessage) {
    auto image = testdoc::numbered(100);
    script::RunOptions failing;
    failing.printerFails = true;
    script::RunResult viewer = script::runDocument(image, failing, {"PgDn", "Alt-H", "'y'"});
    EXPECT_TRUE(viewer.ended);
    EXPECT_EQ(viewer.exitCode, 1);
    // The message follows the question directly on its row: 22 + 16 characters make the 38 read
    // here.
    EXPECT_EQ(bytesAt(viewer, 10, 29, 38), QUESTION + "DOS Write Error.");
    // The screen is left as it was; the cursor shows after the line end.
    EXPECT_EQ(viewer.cursor.row, 11);
    // The line end that closes the message takes the cursor from row 10 to the start of row 11.
    EXPECT_EQ(viewer.cursor.col, 0);
    EXPECT_TRUE(viewer.cursor.visible);
    EXPECT_EQ(viewer.attrAt(10, 29), 0x1B);
    std::string out = text(viewer.stdoutBytes);
    EXPECT_EQ(out.substr(out.size() - WRITE_ERROR.size()), WRITE_ERROR);

    failing.tail = " /h";
    script::RunResult atStart = script::runDocument(image, failing, {"'y'"});
    EXPECT_TRUE(atStart.ended);
    EXPECT_EQ(atStart.exitCode, 1);
    // Without the viewer nothing else reaches the output, so the whole of it can be compared, not
    // just its end.
    EXPECT_EQ(text(atStart.stdoutBytes), QUESTION + WRITE_ERROR);
}
