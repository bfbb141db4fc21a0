#include "bench/frame_cost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace bench {
namespace {

Screen drawn(const std::string& bytes) {
    ScreenModel model(25, 80);
    model.feed(bytes);
    return model.snapshot();
}

std::string numberedRows(int first, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += "\033[" + std::to_string(i + 1) + ";1Hline " + std::to_string(first + i);
    }
    return out;
}

}  // namespace

TEST(FrameCost, NothingChangedCostsNothing) {
    Screen s = drawn(numberedRows(0, 25));
    EXPECT_EQ(changeCost(s, s), 0u);
}

TEST(FrameCost, OneCellCostsAMoveAndItsByte) {
    Screen blank = drawn("");
    Screen one = drawn("\033[6;11Hx");
    EXPECT_EQ(changeCost(blank, one), 8u);  // ESC [ 6 ; 1 1 H x
    Screen accented = drawn("\033[6;11H\xC3\xA9");
    EXPECT_EQ(changeCost(blank, accented), 9u);  // the glyph takes its UTF-8 bytes
}

TEST(FrameCost, TheFirstScreenPaysForItsFirstColour) {
    // A program starts in the terminal's own colours; between frames the pen may already be right.
    const Screen red = drawn("\033[31mx");
    EXPECT_EQ(drawCost(red), 6u);  // ESC [ 3 1 m x
    EXPECT_EQ(changeCost(drawn(""), red), 1u);
    EXPECT_EQ(drawCost(drawn("x")), 1u);
}

TEST(FrameCost, CursorMovesTakeTheShortestForm) {
    const struct {
        int fromRow, fromCol, toRow, toCol;
        std::size_t bytes;
    } cases[] = {
        {0, 0, 5, 10, 7},   // CSI 6 ; 1 1 H
        {5, 60, 6, 8, 5},   // LF, CSI 9 G
        {5, 3, 6, 8, 5},    // LF, CSI 5 C
        {5, 60, 6, 0, 2},   // LF, CR
        {5, 60, 5, 62, 4},  // CSI 2 C
        {9, 8, 9, 8, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cursorMoveCost(c.fromRow, c.fromCol, c.toRow, c.toCol), c.bytes)
            << c.fromRow << "," << c.fromCol << " to " << c.toRow << "," << c.toCol;
}

TEST(FrameCost, ALineScrolledInCostsAScrollAndTheNewLine) {
    // 24 text rows and a status row; the text moves up by one line.
    std::string status = "\033[25;1Hstatus";
    Screen before = drawn(numberedRows(0, 24) + status);
    Screen after = drawn(numberedRows(1, 24) + status);
    std::size_t newLine = std::string("line 24").size();
    const int row = before.cursorRow, col = before.cursorCol;
    // CSI S and a move to row 23, or a move to row 23 and a line feed there.
    std::size_t viaCsi = 3 + cursorMoveCost(row, col, 23, 0);
    std::size_t viaFeed = cursorMoveCost(row, col, 23, col) + 1 + cursorMoveCost(23, col, 23, 0);
    EXPECT_EQ(changeCost(before, after), std::min(viaCsi, viaFeed) + newLine);
}

TEST(FrameCost, ALineScrolledInAtTheTopFromTheTopRowTakesAReverseIndex) {
    Screen before = drawn("\033[44m\033[2J" + numberedRows(1, 24) + "\033[1;4H");
    Screen after = drawn("\033[44m\033[2J" + numberedRows(0, 24) + "\033[1;4H");
    // ESC M at the cursor's row 0, then back to column 0 (CR) and the line;
    // the first glyph's colour is free even though blanks were erased before it.
    EXPECT_EQ(changeCost(before, after), 2u + 1u + std::string("line 0").size());
}

TEST(FrameCost, AReverseIndexFromFurtherDownGoesToTheTopRowsStart) {
    Screen before = drawn("\033[44m\033[2J" + numberedRows(1, 24) + "\033[5;30H");
    Screen after = drawn("\033[44m\033[2J" + numberedRows(0, 24) + "\033[5;30H");
    // ESC [ H, ESC M and the line: shorter than going up in column 30 and back, or CSI T and ESC [ H.
    EXPECT_EQ(changeCost(before, after), 3u + 2u + std::string("line 0").size());
}

TEST(FrameCost, ANewPageCostsABlankOfTheTextAreaAndItsText) {
    std::string status = "\033[25;1Hstatus";
    Screen before = drawn(numberedRows(0, 24) + status);
    Screen after = drawn("\033[1;1Hx" + status);
    std::size_t expected = 5 + cursorMoveCost(before.cursorRow, before.cursorCol, 0, 0) + 1;  // CSI 2 4 S
    EXPECT_EQ(changeCost(before, after), expected);
}

TEST(FrameCost, TrailingBlanksAreErasedToTheEndOfTheLine) {
    Screen before = drawn("hello world");
    Screen after = drawn("");
    EXPECT_EQ(changeCost(before, after), 4u);  // CR, ESC [ K
}

TEST(FrameCost, BlanksBetweenWordsNeedNoForegroundChange) {
    Screen blank = drawn("");
    Screen words = drawn("\033[31;44mab cd");
    // From home: ESC [ 3 1 ; 4 4 m once is free as the frame's first pen, then five cells.
    EXPECT_EQ(changeCost(blank, words), 5u);
}

TEST(FrameCost, ALongRunOfBlanksInsideALineIsErasedInPlace) {
    Screen before = drawn("\033[3;1H" + std::string(40, 'a') + "z");
    Screen after = drawn("\033[3;1H" + std::string(40, ' ') + "z");
    // Back to column 0, ESC [ 4 0 X; the z stays. Written out, the blanks would cost 40.
    EXPECT_EQ(changeCost(before, after), cursorMoveCost(before.cursorRow, before.cursorCol, 2, 0) + 5);
}

TEST(FrameCost, ColourChangesCostTheShortestSgr) {
    Cell plain;
    Cell red = plain;
    red.fg = colourIndexed | 1;
    Cell redOnBlue = red;
    redOnBlue.bg = colourIndexed | 4;
    Cell deep = plain;
    deep.fg = colourIndexed | 196;
    struct Case {
        Cell from, to;
        std::size_t bytes;
    } cases[] = {
        {plain, plain, 0},      // nothing
        {plain, red, 5},        // ESC [ 3 1 m
        {plain, redOnBlue, 8},  // ESC [ 3 1 ; 4 4 m
        {redOnBlue, plain, 3},  // ESC [ m
        {plain, deep, 11},      // ESC [ 3 8 ; 5 ; 1 9 6 m
    };
    for (const Case& c : cases) EXPECT_EQ(penChangeCost(c.from, c.to), c.bytes);
}

TEST(ScreenModel, CursorKeysFollowTheKeypadModeTheProgramAskedFor) {
    ScreenModel model(25, 80);
    EXPECT_EQ(model.keyBytes(Key::Down), "\033[B");
    EXPECT_EQ(model.keyBytes(Key::PageDown), "\033[6~");
    model.feed("\033[?1h");
    EXPECT_EQ(model.keyBytes(Key::Down), "\033OB");
}

TEST(ScreenModel, ReverseVideoIsFoldedIntoTheColours) {
    Screen s = drawn("\033[7mA\033[0m\033[40;37mB");
    EXPECT_EQ(s.at(0, 0).bg, colourDefault);  // default fg shown as background
    EXPECT_EQ(s.at(0, 1).fg, colourIndexed | 7);
    EXPECT_EQ(s.rowText(0).substr(0, 2), "AB");
}

}  // namespace bench
