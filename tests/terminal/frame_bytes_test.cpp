// What a page-down or a line-down costs on the wire: no more than the cells
// that changed need, and a line scroll far less, since it goes as a scroll.
#include <gtest/gtest.h>

#include <string>

#include "codec/cp437.hpp"
#include "platform/host/terminal/frame_renderer.hpp"
#include "expected_look.hpp"
#include "vterm_screen.hpp"

namespace {

using terminal::Frame;

// A page of a document from line `top`: words in 1Bh with a highlighted run,
// ragged line ends, and the status line in 4Fh.
Frame page(int top) {
    Frame f;
    f.border = 1;
    f.blink = false;
    for (int r = 0; r < terminal::PC_ROWS; ++r)
        for (int c = 0; c < terminal::PC_COLS; ++c) f.cells[r][c] = {0x20, 0x1B};
    for (int r = 0; r < terminal::TEXT_ROWS; ++r) {
        const int line = top + r;
        static const char* const WORDS[] = {"quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog"};
        std::string text = std::string(static_cast<std::size_t>(line % 5), ' ');
        for (int w = 0; w < 6 + line % 4; ++w) text += std::string(WORDS[(line * 3 + w) % 8]) + " ";
        text += std::to_string(line) + " \x82t\xE9";
        for (std::size_t c = 0; c < text.size() && c < 80; ++c)
            f.cells[r][c] = {static_cast<std::uint8_t>(text[c]),
                             static_cast<std::uint8_t>(c >= 10 && c < 15 ? 0x1E : 0x1B)};
    }
    const std::string status = " ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page";
    for (std::size_t c = 0; c < 79; ++c)
        f.cells[24][c] = {static_cast<std::uint8_t>(c < status.size() ? status[c] : ' '), 0x4F};
    return f;
}

bool looksSame(const terminal::Cell& a, const terminal::Cell& b) {
    return cp437::displayGlyph(a.ch) == cp437::displayGlyph(b.ch) && a.attr == b.attr;
}

// The bytes the changed cells need at least: their glyphs, one cursor move
// (at most 8 bytes) for each run of them, and one colour change (at most
// 10 bytes in 16 colours) wherever the attribute changes from one changed
// cell to the next.
std::size_t changedCellBytes(const Frame& before, const Frame& after) {
    std::size_t need = 0;
    int lastAttr = -1;
    for (int r = 0; r < terminal::PC_ROWS; ++r) {
        bool inRun = false;
        for (int c = 0; c < terminal::PC_COLS; ++c) {
            const terminal::Cell& cell = after.cells[r][c];
            if (looksSame(before.cells[r][c], cell)) {
                inRun = false;
                continue;
            }
            if (!inRun) need += 8;
            inRun = true;
            if (cell.attr != lastAttr) need += 10;
            lastAttr = cell.attr;
            need += cp437::displayUtf8(&cell.ch, 1).size();
        }
    }
    return need;
}

struct Wire {
    terminal::TermCaps caps;
    terminal::FrameRenderer renderer{caps};
    termtest::VtermScreen screen{25, 80};

    Wire() { caps.depth = terminal::ColourDepth::Ansi16; }
    std::size_t show(const Frame& f) {
        std::string bytes;
        renderer.render(f, bytes);
        screen.feed(bytes);
        return bytes.size();
    }
    // Every cell as a person sees it: the rows a scroll brought in too, blanks in the page's colour.
    void expectShown(const Frame& f) {
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c) {
                const terminal::Cell& pc = f.cells[r][c];
                ASSERT_TRUE(termtest::looksLike(screen.cell(r, c),
                                                termtest::expectedLook(pc.ch, pc.attr, f.blink, caps.depth), caps.depth))
                    << r << "," << c;
            }
    }
};

TEST(FrameBytes, PageDownSendsNoMoreThanTheChangedCellsNeed) {
    Wire wire;
    const Frame first = page(0), second = page(24);
    wire.show(first);
    const std::size_t sent = wire.show(second);
    wire.expectShown(second);
    EXPECT_LE(sent, changedCellBytes(first, second));
}

TEST(FrameBytes, LineDownAndUpGoAsTerminalScrolls) {
    Wire wire;
    const Frame first = page(0), down = page(1);
    wire.show(first);
    const std::size_t sentDown = wire.show(down);
    wire.expectShown(down);
    // One new text row and the scroll itself; a redraw would be 23 rows more.
    EXPECT_LE(sentDown, changedCellBytes(first, down) / 4);
    const std::size_t sentUp = wire.show(first);
    wire.expectShown(first);
    EXPECT_LE(sentUp, changedCellBytes(down, first) / 4);
}

// Lines that alternate: every text row the same as the row two below it.
Frame alternating(bool startWithSecond) {
    Frame f = page(0);
    for (int r = 0; r < terminal::TEXT_ROWS; ++r)
        for (int c = 0; c < terminal::PC_COLS; ++c) f.cells[r][c] = page(0).cells[(r + startWithSecond) % 2][c];
    return f;
}

TEST(FrameBytes, RowsThatMatchBothWaysScrollAsALineDown) {
    Wire wire;
    wire.show(page(1));
    wire.show(page(0));  // a line up, the last way the page moved
    wire.show(alternating(false));
    // Moved a line either way, the rows match 23 of those shown: the scroll
    // is the one a line down makes (a line feed at the bottom), not a
    // reverse index at the top, and one row is drawn.
    std::string bytes;
    wire.renderer.render(alternating(true), bytes);
    wire.screen.feed(bytes);
    wire.expectShown(alternating(true));
    EXPECT_EQ(bytes.find("\x1bM"), std::string::npos) << bytes;
    EXPECT_LE(bytes.size(), changedCellBytes(alternating(false), alternating(true)) / 4);
}

}  // namespace
