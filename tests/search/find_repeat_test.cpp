// Find and repeat on a 100-line document: the passes, the single wrap, the
// page aligned to 24 lines and the bell when nothing is found.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/search/search_run.hpp"

using namespace searchtest;

namespace {


// "tide" only on line 10 (offset 0) and line 50 (offset 7).
std::vector<std::uint8_t> tideDocument() {
    auto lines = numberedLines(100);
    lines[10] = "tide pool";
    lines[50] = "Spring tide";
    return testdoc::image(lines);
}


}  // namespace

TEST(FindRepeat, TideFromLine30WrapsOnceThenFindsNothing) {
    walk(tideDocument(),
         {{"at line 30", toTopLine30(), "line 30", {}, 0},
          {"find tide: line 50 on the page from 48", {"'f'", "'tide'", "Enter"}, "line 48",
           cellRun(2, 7, 4), 0},
          {"repeat wraps to line 10", {"'r'"}, "line 0", cellRun(10, 0, 4), 0},
          {"repeat: lines 11 to 29 hold none", {"'R'"}, "line 0", {}, 1},
          {"once more the same", {"F8"}, "line 0", {}, 2}});
}

TEST(FindRepeat, APageDownBetweenLeavesOnlyLineOneForTheWrap) {
    walk(tideDocument(), {{"find from 30", join({toTopLine30(), {"F7", "'tide'", "Enter"}}),
                           "line 48", cellRun(2, 7, 4), 0},
                          {"PgDn, repeat: line 10 is not found", {"PgDn", "'r'"}, "line 72", {}, 1}});
}

TEST(FindRepeat, TheStartLineAndLineZeroAreNotSearched) {
    auto lines = numberedLines(100);
    lines[0] = "ebb at zero";
    lines[30] = "slack water";
    auto image = testdoc::image(lines);
    // The only line with the pattern is already at the top of the screen. A search that included
    // its start line would highlight it instead of ringing.
    walk(image, {{"line 0 from the top", {"'f'", "'ebb'", "Enter"}, "ebb at zero", {}, 1}});
    // A miss also leaves the top line at 30, without aligning it to a multiple of 24.
    walk(image, {{"line 30 from 30", join({toTopLine30(), {"'f'", "'slack'", "Enter"}}),
                  "slack water", {}, 1}});
}

TEST(FindRepeat, AMatchMovesTheViewToItsPageBoundary) {
    auto lines = numberedLines(100);
    lines[25] = "neap";
    // Each Down moves the top line by one.
    walk(testdoc::image(lines), {{"match on 25 from 20",
                                  join({repeated("Down", 20), {"'f'", "'neap'", "Enter"}}),
                                  "line 24", cellRun(1, 0, 4), 0}});
}

TEST(FindRepeat, FromTheLastLineOnlyTheWrapSearches) {
    // 97 lines: PgDn four times puts line 96, the last one, at the top.
    auto lines = numberedLines(97);
    lines[5] = "flood";
    lines[96] = "flood";
    walk(testdoc::image(lines),
         {{"last line on top", repeated("PgDn", 4), "flood", {}, 0},
          {"the wrap finds line 5", {"'f'", "'flood'", "Enter"}, "line 0", cellRun(5, 0, 5), 0},
          {"the repeat stops before line 96", {"'r'"}, "line 0", {}, 1}});
}

// Two walks end with the same find and repeat but start from different histories, which shows that
// a new find does not clear a wrap left over from an earlier one.
TEST(FindRepeat, AWrapLeftPendingExaminesLineOneOnceMore) {
    auto lines = numberedLines(100);
    lines[1] = "eddy";
    lines[50] = "Spring tide";
    auto image = testdoc::image(lines);
    std::vector<Step> steps = {{"find from 0", {"'f'", "'eddy'", "Enter"}, "line 0", cellRun(1, 0, 4), 0},
                               {"repeat: lines 2 to 99 only", {"'r'"}, "line 0", {}, 1}};
    walk(image, steps);
    // An earlier find that ended before its wrap leaves the wrap pending.
    auto earlier = join({toTopLine30(), {"'f'", "'tide'", "Enter", "Home"}});
    // Home brings the top line back to 0, so the find of eddy starts where it did in the first
    // walk and ends the same way. Only the leftover wrap can change the repeat.
    steps[0].tokens = join({earlier, steps[0].tokens});
    steps[1] = {"repeat: the pending wrap sees line 1 again", {"'r'"}, "line 0", cellRun(1, 0, 4), 0};
    walk(image, steps);
}

TEST(FindRepeat, OnlyTheLettersAToZFoldTheirCase) {
    struct Case {
        std::string line;
        std::string pattern;
        bool found;
    };
    // Most of the misses differ from their line in one bit that careless folding would drop: [ is
    // 5Bh and { is 7Bh, while C1h and E1h masked with 5Fh both give 41h, the letter A. The
    // literals are split after a hex escape because the b that follows would otherwise be read as
    // another hex digit.
    const std::vector<Case> cases = {
        {"High TIDE now", "tide", true}, {"High tide now", "TIDE", true},
        {"High TiDe now", "Tide", true}, {"a [b] c", "{b}", false},
        {"a {b} c", "[B]", false},       {"a [b] c", "[B]", true},
        {"mail @home", "`home", false},  {"x \xC1" "b", "ab", false},
        // Just past Z and z: [ and \ never meet { and |.
        {"a [b", "{b", false},           {"a {b", "[B", false},
        {"a \\b", "a|b", false},        {"a |b", "a\\B", false},
        {"x \xE1" "b", "ab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " / " + c.pattern);
        auto image = testdoc::image({"first", c.line});
        // Patterns with control bytes are typed as key bytes.
        std::vector<std::string> tokens = {"'f'"};
        // The unsigned type keeps a byte of 80h or more from being sign-extended, which would
        // print eight hex digits instead of two. The pattern "tide" becomes 0x74, 0x69, 0x64,
        // 0x65.
        for (unsigned char ch : c.pattern) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", ch);
            tokens.push_back(hex);
        }
        tokens.push_back("Enter");
        script::RunResult r = script::runDocument(image, {}, tokens);
        EXPECT_EQ(r.bells, c.found ? 0 : 1);
        EXPECT_EQ(cellsWithAttr(r, HIGHLIGHT).empty(), !c.found);
    }
}

// The pattern could begin only at offset 3 and would need offsets 3 to 5, while the line ends at
// offset 4.
TEST(FindRepeat, AMatchMustEndInsideItsLine) {
    // The byte after "at ti" is the next record's length, 64h: 'd'.
    auto image = testdoc::image({"first", "at ti", std::string(0x64, '.')});
    script::RunResult r = script::runDocument(image, {}, {"'f'", "'tid'", "Enter"});
    EXPECT_EQ(r.bells, 1);
    EXPECT_TRUE(cellsWithAttr(r, HIGHLIGHT).empty());
}

TEST(FindRepeat, AFullFieldSearchesAtOnce) {
    auto lines = numberedLines(100);
    lines[30] = "xx abcdefghijkl";
    script::RunResult r =
        script::runDocument(testdoc::image(lines), {}, {"'f'", "'abcdefghijkl'"});
    EXPECT_EQ(topText(r), "line 24");
    EXPECT_EQ(cellsWithAttr(r, HIGHLIGHT), cellRun(6, 3, 12));
}

TEST(FindRepeat, EscAtThePromptSearchesNothingButKeepsTheText) {
    auto lines = numberedLines(100);
    lines[50] = "Spring tide";
    lines[70] = "tide mill";
    walk(testdoc::image(lines),
         {{"spring from 30", join({toTopLine30(), {"'f'", "'spring'", "Enter"}}), "line 48",
           cellRun(2, 0, 6), 0},
          {"tide typed, then Esc: no redraw", {"'f'", "'tide'", "Esc"}, "line 48", cellRun(2, 0, 6), 0},
          {"repeat looks for tide behind line 50", {"'r'"}, "line 48", cellRun(22, 0, 4), 0}});
}

TEST(FindRepeat, APromptLeftEmptyOrCancelledRestoresTheStatusLine) {
    auto image = testdoc::image(numberedLines(100));
    // A run without keys supplies the status row to compare with, so the test does not depend on
    // its wording.
    script::RunResult plain = script::runDocument(image, {}, {});
    for (const char* end : {"Enter", "Esc"}) {
        SCOPED_TRACE(end);
        script::RunResult r = script::runDocument(image, {}, {"'f'", "'ab'", "Backspace", "Backspace", end});
        EXPECT_EQ(r.screenRow(24), plain.screenRow(24));
        EXPECT_EQ(r.bells, 0);
        // The cursor is hidden again but stays at column 34, where the prompt began.
        EXPECT_FALSE(r.cursor.visible);
        EXPECT_EQ(r.cursor.row, 24);
        EXPECT_EQ(r.cursor.col, 34);
    }
}

TEST(FindRepeat, ThePromptStandsInTheStatusLineWhileTyping) {
    auto image = testdoc::image(numberedLines(100));
    script::RunResult r = script::runDocument(image, {}, {"'f'", "'tid'"});
    // The prompt covers 20 cells, columns 34 to 53: six for the label and 14 blanks. With three
    // letters typed the cursor is at 34 + 6 + 3 = 43.
    EXPECT_EQ(bytesAt(r, 24, 34, 20), " Find:tid           ");
    // The prompt goes out as one text of 20 bytes, then the echo.
    EXPECT_EQ(std::string(r.stdoutBytes.begin(), r.stdoutBytes.end()), " Find:" + std::string(14, ' ') + "tid");
    EXPECT_TRUE(r.cursor.visible);
    EXPECT_EQ(r.cursor.row, 24);
    EXPECT_EQ(r.cursor.col, 43);
    for (int col = 34; col < 54; ++col) EXPECT_EQ(r.attrAt(24, col), 0x4F) << col;
}

TEST(FindRepeat, PauseModeTakesTheCommandKeysAsNextPage) {
    auto lines = numberedLines(100);
    lines[80] = "tide";
    for (const char* key : {"'f'", "'r'", "F2", "F3", "F7", "F8", "F1"}) {
        SCOPED_TRACE(key);
        script::RunOptions pause;
        pause.tail = " /p";
        script::RunResult r = script::runDocument(testdoc::image(lines), pause, {key});
        EXPECT_EQ(topText(r), "line 24");
        EXPECT_EQ(r.bells, 0);
    }
}

TEST(FindRepeat, LinesPast32767AreFoundAndPaged) {
    auto lines = numberedLines(40000);
    // As a signed 16-bit number 39001 would be -26535, so this line is reached and paged correctly
    // only if line numbers are treated as unsigned or wider.
    lines[39001] = "deep water";
    script::RunResult r =
        script::runDocument(testdoc::image(lines), {}, {"'f'", "'deep'", "Enter"});
    EXPECT_EQ(topText(r), "line 39000");  // 1625 x 24
    EXPECT_EQ(cellsWithAttr(r, HIGHLIGHT), cellRun(1, 0, 4));
}

TEST(FindRepeat, ARepeatWithNoPatternFindsNothing) {
    auto image = testdoc::image(numberedLines(100));
    walk(image, {{"repeat before any find", {"'r'"}, "line 0", {}, 1}});
    // One bell, not two: leaving the prompt empty is silent and only the repeat rings. Each walk
    // starts a fresh run, so nothing carries over from the one before.
    walk(image, {{"find left empty, then repeat", {"'f'", "Enter", "F8"}, "line 0", {}, 1}});
}

TEST(FindRepeat, StandardOutputPagesLeaveTheCursorOnTheMatch) {
    // Through standard output the cursor ends at the match's row and offset;
    // any other command puts both back to 0.
    auto lines = numberedLines(100);
    lines[50] = "Spring tide";
    script::RunOptions stdoutPages;
    stdoutPages.tail = " /s";
    struct Case {
        std::vector<std::string> tokens;
        std::string top;
        int row, col;
    };
    // The second case adds only a PgDn, which moves the page from 48 to 72 and must not keep the
    // row and column of the match.
    for (const Case& c : {Case{{"'f'", "'tide'", "Enter"}, "line 48", 2, 7},
                          Case{{"'f'", "'tide'", "Enter", "PgDn"}, "line 72", 0, 0}}) {
        SCOPED_TRACE(c.top);
        script::RunResult r = script::runDocument(testdoc::image(lines), stdoutPages, c.tokens);
        EXPECT_EQ(topText(r), c.top);
        EXPECT_EQ(r.cursor.row, c.row);
        EXPECT_EQ(r.cursor.col, c.col);
    }
}
