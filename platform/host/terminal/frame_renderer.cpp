#include "platform/host/terminal/frame_renderer.hpp"

#include <array>

#include "platform/host/cp437.hpp"
#include "platform/host/terminal/cell_looks.hpp"

namespace terminal {

namespace {

const std::array<std::string, 256>& glyphs() {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) cp437::appendUtf8(t[b], cp437::displayGlyph(static_cast<std::uint8_t>(b)));
        return t;
    }();
    return table;
}

// 00h and FFh look like a blank; drawing them as one lets equal-looking cells compare equal.
std::uint8_t shownChar(std::uint8_t ch) { return (ch == 0x00 || ch == 0xFF) ? 0x20 : ch; }

void appendCursorPosition(std::string& out, int row, int col) {
    if (row == 0 && col == 0) {
        out += "\x1b[H";
        return;
    }
    out += "\x1b[";
    out += std::to_string(row + 1);
    if (col != 0) {
        out += ';';
        out += std::to_string(col + 1);
    }
    out += 'H';
}

std::size_t digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// DECSCUSR: 1 blinking block, 3 blinking underline, as the PC's cursor blinks.
int cursorStyleOf(std::uint8_t start, std::uint8_t end) {
    const bool thin = start != 0 && end >= start && end - start <= 2;
    return thin ? 3 : 1;
}

}  // namespace

FrameRenderer::FrameRenderer(const TermCaps& caps) : caps_(caps) { resize(PC_ROWS, PC_COLS); }

void FrameRenderer::resize(int rows, int cols) {
    rows_ = rows > 0 ? rows : 1;
    cols_ = cols > 0 ? cols : 1;
    wanted_.assign(static_cast<std::size_t>(rows_ * cols_), Shown{});
    shown_.assign(wanted_.size(), Shown{});
    needClear_ = true;
}

void FrameRenderer::invalidate() {
    needClear_ = true;
    styleKnown_ = false;
    cursorKnown_ = false;
    cursorShown_ = false;
    cursorShape_ = -1;
}

void FrameRenderer::render(const Frame& frame, std::string& out) {
    // The same picture again (a wait that found nothing new): nothing to do.
    if (!needClear_ && haveLast_ && frame == last_) return;
    last_ = frame;
    haveLast_ = true;
    buildWanted(frame);
    if (needClear_) clearAll(out);
    if (!tooSmall() && caps_.scrollRegion) {
        digestTextRows();
        if (!scrollTextArea(out)) clearTextArea(out);
    }
    drawChanges(out);
    placeCursor(frame, out);
}

void FrameRenderer::buildWanted(const Frame& frame) {
    if (tooSmall()) {
        for (auto& cell : wanted_) cell = Shown{0x20, CellStyle{}, true};
        const std::string notice = "This document needs a window of at least 80 x 25 (this one is " +
                                   std::to_string(cols_) + " x " + std::to_string(rows_) + ").";
        for (int c = 0; c < cols_ && c < static_cast<int>(notice.size()); ++c)
            wanted_[static_cast<std::size_t>(c)].ch = static_cast<std::uint8_t>(notice[c]);
        return;
    }
    const CellStyle around = borderStyle(frame.border, caps_.depth);
    // Every attribute's look once, rather than once a cell.
    if (looksBlink_ != (frame.blink ? 1 : 0)) {
        looksBlink_ = frame.blink ? 1 : 0;
        for (int a = 0; a < 256; ++a) {
            bool visible = true;
            looks_[a] = styleOf(static_cast<std::uint8_t>(a), frame.blink, caps_.depth, visible);
            visible_[a] = visible;
        }
    }
    const CellStyle* looks = looks_;
    const bool* visibleAttr = visible_;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            Shown& cell = wanted_[static_cast<std::size_t>(r * cols_ + c)];
            cell.known = true;
            if (r >= PC_ROWS || c >= PC_COLS) {
                cell.ch = 0x20;
                cell.style = around;
                continue;
            }
            const Cell& pc = frame.cells[r][c];
            cell.style = looks[pc.attr];
            cell.ch = visibleAttr[pc.attr] ? shownChar(pc.ch) : 0x20;
        }
    }
}

void FrameRenderer::clearAll(std::string& out) {
    // Start from a known state: no scroll region, plain style, the whole
    // screen erased (in the border colour where an erase takes the background).
    out += "\x1b[r\x1b[0m";
    regionSet_ = false;
    style_ = CellStyle{};
    styleKnown_ = true;
    CellStyle fill;
    if (caps_.backColourErase) {
        fill = commonBlankStyle();
        setStyle(fill, out);
    }
    out += "\x1b[H\x1b[2J";
    for (auto& cell : shown_) cell = Shown{0x20, fill, true};
    cursorRow_ = 0;
    cursorCol_ = 0;
    cursorKnown_ = true;
    needClear_ = false;
}

bool FrameRenderer::same(int row, int col) const {
    const auto i = static_cast<std::size_t>(row * cols_ + col);
    return looksSame(shown_[i], wanted_[i]);
}

void FrameRenderer::moveTo(int row, int col, std::string& out) {
    if (cursorKnown_ && cursorRow_ == row) {
        if (cursorCol_ == col) return;
        if (col > cursorCol_) {
            const int n = col - cursorCol_;
            out += "\x1b[";
            if (n > 1) out += std::to_string(n);
            out += 'C';
        } else if (col == 0) {
            out += '\r';
        } else {
            appendCursorPosition(out, row, col);
        }
    } else if (cursorKnown_ && row == cursorRow_ + 1 && col == 0 &&
               !(regionSet_ && cursorRow_ == TEXT_ROWS - 1)) {  // a line feed there scrolls
        out += "\r\n";
    } else {
        appendCursorPosition(out, row, col);
    }
    cursorRow_ = row;
    cursorCol_ = col;
    cursorKnown_ = true;
}

void FrameRenderer::setStyle(const CellStyle& style, std::string& out) {
    if (!styleKnown_) {
        out += "\x1b[0m";
        style_ = CellStyle{};
        styleKnown_ = true;
    }
    appendStyleChange(out, style_, style, caps_.depth);
    style_ = style;
}

void FrameRenderer::writeCell(int row, int col, std::string& out) {
    const auto i = static_cast<std::size_t>(row * cols_ + col);
    setStyle(wanted_[i].style, out);
    out += glyphs()[wanted_[i].ch];
    shown_[i] = wanted_[i];
    if (++cursorCol_ >= cols_) cursorKnown_ = false;  // the terminal's wrap state differs
}

std::size_t FrameRenderer::gapCost(int row, int from, int to) const {
    std::string& scratch = scratch_;
    scratch.clear();
    CellStyle style = style_;
    for (int c = from; c < to; ++c) {
        const Shown& cell = wanted_[static_cast<std::size_t>(row * cols_ + c)];
        appendStyleChange(scratch, style, cell.style, caps_.depth);
        style = cell.style;
        scratch += glyphs()[cell.ch];
    }
    return scratch.size();
}

int FrameRenderer::eraseBlanks(int row, int col, std::string& out) {
    if (!caps_.backColourErase) return 0;
    const Shown* want = &wanted_[static_cast<std::size_t>(row * cols_)];
    if (!plainBlank(want[col].ch, want[col].style)) return 0;
    int end = col, changed = 0;
    while (end < cols_ && plainBlank(want[end].ch, want[end].style) &&
           want[end].style.bg == want[col].style.bg) {
        changed += !same(row, end);
        ++end;
    }
    if (!caps_.lastCellSafe && row == rows_ - 1 && end == cols_) --end;
    const int n = end - col;
    // An erase (CSI n X, or CSI K to the end of the row) fills with the
    // current background; it pays when it replaces enough blanks, and inside
    // a row only when the erase and the move past it are shorter than blanks.
    if (changed < 5) return 0;
    if (end < cols_ && (!caps_.eraseChars || static_cast<std::size_t>(n) <= 6 + 2 * digits(n))) return 0;
    setStyle(want[col].style, out);
    if (end == cols_) {
        out += "\x1b[K";
    } else {
        out += "\x1b[";
        out += std::to_string(n);
        out += 'X';
    }
    for (int c = col; c < end; ++c) shown_[static_cast<std::size_t>(row * cols_ + c)] = want[c];
    return n;
}

void FrameRenderer::drawChanges(std::string& out) {
    for (int r = 0; r < rows_; ++r) {
        int c = 0;
        while (c < cols_) {
            if (same(r, c)) {
                ++c;
                continue;
            }
            moveTo(r, c, out);
            while (c < cols_) {
                if (!caps_.lastCellSafe && r == rows_ - 1 && c == cols_ - 1) {
                    ++c;  // writing it would scroll the screen
                    break;
                }
                if (!same(r, c)) {
                    const int erased = eraseBlanks(r, c, out);
                    if (erased > 0) {
                        c += erased;
                        break;  // the cursor stays where the erase began
                    }
                    writeCell(r, c, out);
                    ++c;
                    continue;
                }
                // Unchanged cells before the next change: rewrite them when
                // that is shorter than moving the cursor over them.
                int next = c;
                while (next < cols_ && same(r, next)) ++next;
                const int gap = next - c;
                const std::size_t move = gap == 1 ? 3 : 3 + digits(gap);
                if (next < cols_ && styleKnown_ && gapCost(r, c, next) < move) {
                    for (; c < next; ++c) writeCell(r, c, out);
                    continue;
                }
                c = next;
                break;
            }
        }
    }
}

void FrameRenderer::placeCursor(const Frame& frame, std::string& out) {
    const bool show = !tooSmall() && frame.cursorVisible && frame.cursorRow >= 0 &&
                      frame.cursorRow < PC_ROWS && frame.cursorCol >= 0 && frame.cursorCol < PC_COLS;
    if (!show) {
        if (cursorShown_) out += caps_.cursorHide;
        cursorShown_ = false;
        return;
    }
    moveTo(frame.cursorRow, frame.cursorCol, out);
    if (caps_.cursorStyle) {
        const int shape = cursorStyleOf(frame.cursorStart, frame.cursorEnd);
        if (shape != cursorShape_) {
            out += "\x1b[";
            out += std::to_string(shape);
            out += " q";
            cursorShape_ = shape;
        }
    }
    if (!cursorShown_) out += caps_.cursorShow;
    cursorShown_ = true;
}

}  // namespace terminal
