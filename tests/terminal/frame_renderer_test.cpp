// The frame renderer's bytes fed into libvterm: every cell a person would see
// must be the PC cell's glyph, colours and attributes, after a whole frame and
// after each kind of change (cells, scrolls both ways, blink, border, cursor).
#include "platform/host/terminal/frame_renderer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "expected_look.hpp"
#include "vterm_screen.hpp"

namespace {

using terminal::ColourDepth;
using terminal::Frame;
using termtest::VtermScreen;

struct Random {
    std::uint32_t state;
    std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

Frame varied(std::uint32_t seed) {
    Frame f;
    Random rnd{seed};
    for (int r = 0; r < terminal::PC_ROWS; ++r)
        for (int c = 0; c < terminal::PC_COLS; ++c) {
            f.cells[r][c].ch = static_cast<std::uint8_t>(r * 80 + c);  // every byte, several times
            // Runs of one attribute, as pages have, with a change now and then.
            f.cells[r][c].attr = c > 0 && rnd.next() % 4 != 0 ? f.cells[r][c - 1].attr
                                                               : static_cast<std::uint8_t>(rnd.next());
        }
    // Blank runs, as pages have at their line ends and inside, in varied backgrounds.
    for (int r = 0; r < terminal::PC_ROWS; ++r) {
        const int from = r % 3 == 1 ? 30 + r : r % 3 == 2 ? 10 : 80;
        const int to = r % 3 == 1 ? 80 : 10 + r;
        for (int c = from; c < to; ++c) f.cells[r][c] = {0x20, f.cells[r][from - 1].attr};
    }
    f.border = 1;
    f.blink = false;
    f.cursorVisible = true;
    f.cursorRow = 24;
    f.cursorCol = 34;
    return f;
}

void scrollText(Frame& f, int k) {  // k > 0: the text moves up
    Frame old = f;
    for (int r = 0; r < terminal::TEXT_ROWS; ++r) {
        const int from = r + k;
        for (int c = 0; c < terminal::PC_COLS; ++c)
            f.cells[r][c] = (from >= 0 && from < terminal::TEXT_ROWS)
                                ? old.cells[from][c]
                                : terminal::Cell{static_cast<std::uint8_t>('a' + (r + c) % 26), 0x1E};
    }
}

using Param = std::tuple<ColourDepth, int, int, bool>;  // depth, rows, cols, a plain terminal

class FrameRendererOnVterm : public ::testing::TestWithParam<Param> {
protected:
    FrameRendererOnVterm()
        : rows_(std::get<1>(GetParam())), cols_(std::get<2>(GetParam())), screen_(rows_, cols_) {
        caps_.depth = std::get<0>(GetParam());
        if (std::get<3>(GetParam())) {
            caps_.scrollRegion = false;
            caps_.backColourErase = false;
            caps_.lastCellSafe = false;
            caps_.columnAddress = false;
        }
    }

    // As the session starts: the cursor hidden, and where the shell left it.
    void SetUp() override { screen_.feed(caps_.cursorHide + "\x1b[12;30H"); }

    void show(const Frame& f) {
        std::string bytes;
        renderer_.render(f, bytes);
        screen_.feed(bytes);
        lastBytes_ = bytes.size();
    }

    void expectScreen(const Frame& f) {
        const ColourDepth depth = caps_.depth;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                const bool lastCell = r == rows_ - 1 && c == cols_ - 1;
                if (lastCell && !caps_.lastCellSafe) continue;  // never written on such a terminal
                const termtest::SeenCell seen = screen_.cell(r, c);
                if (r < terminal::PC_ROWS && c < terminal::PC_COLS) {
                    const terminal::Cell& pc = f.cells[r][c];
                    ASSERT_TRUE(termtest::looksLike(seen, termtest::expectedLook(pc.ch, pc.attr, f.blink, depth), depth))
                        << "cell " << r << "," << c << " ch " << int{pc.ch} << " attr " << int{pc.attr};
                } else {
                    ASSERT_EQ(seen.glyph, U' ') << "border " << r << "," << c;
                    const int border = depth == ColourDepth::Mono ? -1
                                       : depth == ColourDepth::Ansi8 ? (f.border & 7) : f.border;
                    ASSERT_TRUE(termtest::colourIs(seen.bg, border, depth, true)) << "border " << r << "," << c;
                }
            }
        EXPECT_EQ(screen_.cursorVisible(), f.cursorVisible);
        if (f.cursorVisible) {
            EXPECT_EQ(screen_.cursorRow(), f.cursorRow);
            EXPECT_EQ(screen_.cursorCol(), f.cursorCol);
        }
    }

    int rows_, cols_;
    terminal::TermCaps caps_;
    terminal::FrameRenderer renderer_{caps_};
    VtermScreen screen_;
    std::size_t lastBytes_ = 0;
};

TEST_P(FrameRendererOnVterm, EveryCellAfterEachKindOfChange) {
    renderer_.resize(rows_, cols_);
    Frame f = varied(7);
    show(f);
    expectScreen(f);

    Random rnd{99};
    for (int i = 0; i < 300; ++i) {
        auto& cell = f.cells[rnd.next() % 25][rnd.next() % 80];
        cell.ch = static_cast<std::uint8_t>(rnd.next());
        cell.attr = static_cast<std::uint8_t>(rnd.next());
    }
    f.cursorRow = 3;
    f.cursorCol = 79;
    show(f);
    expectScreen(f);

    scrollText(f, 1);
    show(f);
    expectScreen(f);

    scrollText(f, -3);
    f.cursorVisible = false;
    show(f);
    expectScreen(f);

    f.blink = true;  // bit 7 now blinks instead of brightening the background
    f.border = 14;
    show(f);
    expectScreen(f);

    show(f);  // nothing changed: nothing to send but the cursor's state
    EXPECT_EQ(lastBytes_, 0u);
}

TEST_P(FrameRendererOnVterm, PagesThatMoveWhileTheirRowsChange) {
    renderer_.resize(rows_, cols_);
    Frame f = varied(11);
    for (int r = 4; r < 12; ++r)  // rows alike, so a moved row has more than one match
        for (int c = 0; c < terminal::PC_COLS; ++c) f.cells[r][c] = f.cells[3][c];
    show(f);
    const struct {
        int shift;
        int changedRow;  // a row that also changed, after the move
    } steps[] = {{1, 0}, {1, 22}, {-2, 1}, {5, 10}, {-7, 23}, {3, 5}, {-1, 12}};
    for (const auto& step : steps) {
        scrollText(f, step.shift);
        f.cells[step.changedRow][40].ch ^= 0x55;
        f.cells[step.changedRow][41].attr ^= 0x12;
        f.cells[24][step.changedRow].ch ^= 0x0F;  // the status line
        show(f);
        expectScreen(f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, FrameRendererOnVterm,
    ::testing::Values(Param{ColourDepth::Truecolour, 25, 80, false},
                      Param{ColourDepth::Truecolour, 30, 100, false},
                      Param{ColourDepth::Indexed256, 25, 80, false},
                      Param{ColourDepth::Indexed256, 30, 100, false},
                      Param{ColourDepth::Ansi16, 25, 80, false},
                      Param{ColourDepth::Ansi16, 30, 100, false},
                      Param{ColourDepth::Ansi8, 30, 100, false},
                      Param{ColourDepth::Mono, 25, 80, false},
                      Param{ColourDepth::Mono, 30, 100, false},
                      Param{ColourDepth::Ansi16, 30, 100, true}));

TEST(FrameRenderer, SmallWindowShowsTheSizeNeededThenTheScreen) {
    terminal::TermCaps caps;
    terminal::FrameRenderer renderer(caps);
    VtermScreen screen(20, 60);
    screen.feed(caps.cursorHide);
    renderer.resize(20, 60);
    Frame f = varied(3);
    std::string bytes;
    renderer.render(f, bytes);
    screen.feed(bytes);
    EXPECT_EQ(screen.rowText(0), "This document needs a window of at least 80 x 25 (this one  ");
    EXPECT_EQ(screen.rowText(1), "is 60 x 20)." + std::string(48, ' '));
    EXPECT_FALSE(screen.cursorVisible());
    for (int r = 2; r < 20; ++r) EXPECT_EQ(screen.rowText(r), std::string(60, ' '));

    screen.resize(25, 80);
    renderer.resize(25, 80);
    bytes.clear();
    renderer.render(f, bytes);
    screen.feed(bytes);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c)
            ASSERT_EQ(screen.cell(r, c).glyph, cp437::displayGlyph(f.cells[r][c].ch)) << r << "," << c;
    EXPECT_TRUE(screen.cursorVisible());
}

// However small the window, the notice reads whole where it can (in a short
// form where the sentence does not fit), a size kept on one row where it fits,
// and nothing of it falls outside the window.
TEST(FrameRenderer, SizeNoticeWrapsToAnyWindow) {
    const struct {
        int rows, cols;
        std::vector<std::string> shown;
    } cases[] = {
        {10, 40, {"This document needs a window of at least", "80 x 25 (this one is 40 x 10)."}},
        {24, 20, {"This document needs", "a window of at least", "80 x 25 (this one is", "20 x 24)."}},
        {6, 12, {"Needs", "80 x 25 (is", "12 x 6)."}},
        {3, 5, {"Needs", "80 x ", "25"}},
    };
    for (const auto& c : cases) {
        terminal::TermCaps caps;
        terminal::FrameRenderer renderer(caps);
        VtermScreen screen(c.rows, c.cols);
        renderer.resize(c.rows, c.cols);
        std::string bytes;
        renderer.render(varied(4), bytes);
        screen.feed(bytes);
        for (int r = 0; r < c.rows; ++r) {
            const std::string line = r < static_cast<int>(c.shown.size()) ? c.shown[r] : "";
            EXPECT_EQ(screen.rowText(r), line + std::string(c.cols - line.size(), ' ')) << c.cols << "x" << c.rows;
        }
    }
}

TEST(FrameRenderer, CursorShapeFollowsTheScanLines) {
    terminal::TermCaps caps;
    terminal::FrameRenderer renderer(caps);
    VtermScreen screen(25, 80);
    Frame f = varied(5);
    const struct {
        std::uint8_t start, end;
        int shape;
    } cases[] = {{6, 7, VTERM_PROP_CURSORSHAPE_UNDERLINE},
                 {0, 7, VTERM_PROP_CURSORSHAPE_BLOCK},
                 {11, 12, VTERM_PROP_CURSORSHAPE_UNDERLINE},
                 {0, 13, VTERM_PROP_CURSORSHAPE_BLOCK},
                 {13, 14, VTERM_PROP_CURSORSHAPE_UNDERLINE}};
    for (const auto& c : cases) {
        f.cursorStart = c.start;
        f.cursorEnd = c.end;
        std::string bytes;
        renderer.render(f, bytes);
        screen.feed(bytes);
        EXPECT_EQ(screen.cursorShape(), c.shape) << int{c.start} << "-" << int{c.end};
    }
}

}  // namespace
