#include "platform/host/terminal/frame_renderer.hpp"

#include <array>

#include "platform/host/cp437.hpp"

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

// A blank shows nothing of its foreground, boldness or blinking: only its background.
bool plainBlank(std::uint8_t ch, const CellStyle& s) { return ch == 0x20 && !s.underline && !s.reverse; }

template <typename Cell>
bool looksSame(const Cell& a, const Cell& b) {
    if (!a.known || !b.known || a.ch != b.ch) return false;
    if (plainBlank(a.ch, a.style) && plainBlank(b.ch, b.style)) return a.style.bg == b.style.bg;
    return a.style == b.style;
}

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
    for (auto& cell : wanted_) cell = Shown{0x20, CellStyle{}, true};
    if (tooSmall()) {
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
            if (r >= PC_ROWS || c >= PC_COLS) {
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

CellStyle FrameRenderer::commonBlankStyle() const {
    // The background most blanks of the frame have: the page's, or the border's.
    int counts[17] = {};
    for (const Shown& cell : wanted_)
        if (plainBlank(cell.ch, cell.style))
            ++counts[cell.style.bg == DEFAULT_COLOUR ? 16 : (cell.style.bg & 15)];
    int best = 16;
    for (int i = 0; i < 16; ++i)
        if (counts[i] > counts[best]) best = i;
    if (best == 16) return CellStyle{};
    for (const Shown& cell : wanted_)
        if (plainBlank(cell.ch, cell.style) && cell.style.bg == best) return cell.style;
    return CellStyle{};
}

namespace {

// A digest of a row as it looks, so that rows are compared in full only when they may match.
template <typename Cell>
std::uint64_t rowDigest(const Cell* row, int cols, bool& allKnown) {
    std::uint64_t h = 14695981039346656037ull;
    allKnown = true;
    const auto mix = [&h](unsigned v) { h = (h ^ v) * 1099511628211ull; };
    for (int c = 0; c < cols; ++c) {
        const Cell& cell = row[c];
        allKnown = allKnown && cell.known;
        mix(cell.ch);
        mix(cell.style.bg);
        if (plainBlank(cell.ch, cell.style)) continue;
        mix(cell.style.fg);
        mix((cell.style.bold ? 1u : 0u) | (cell.style.underline ? 2u : 0u) |
            (cell.style.blink ? 4u : 0u) | (cell.style.reverse ? 8u : 0u));
    }
    return h;
}

}  // namespace

void FrameRenderer::digestTextRows() {
    for (int r = 0; r < TEXT_ROWS; ++r) {
        bool known = true;
        wantDigest_[r] = rowDigest(&wanted_[static_cast<std::size_t>(r * cols_)], cols_, known);
        shownDigest_[r] = rowDigest(&shown_[static_cast<std::size_t>(r * cols_)], cols_, known);
        shownKnown_[r] = known;
    }
}

bool FrameRenderer::rowMatches(int wantRow, int shownRow) const {
    if (!shownKnown_[shownRow] || wantDigest_[wantRow] != shownDigest_[shownRow]) return false;
    const Shown* want = &wanted_[static_cast<std::size_t>(wantRow * cols_)];
    const Shown* have = &shown_[static_cast<std::size_t>(shownRow * cols_)];
    for (int c = 0; c < cols_; ++c)
        if (!looksSame(want[c], have[c])) return false;
    return true;
}

bool FrameRenderer::scrollTextArea(std::string& out) {
    int inPlace = 0;
    for (int r = 0; r < TEXT_ROWS; ++r) inPlace += rowMatches(r, r);
    int bestShift = 0, bestMatches = inPlace + 1;  // a scroll must save at least two rows
    for (int k = 1; k < TEXT_ROWS; ++k) {
        int up = 0, down = 0;
        for (int r = 0; r + k < TEXT_ROWS; ++r) {
            up += rowMatches(r, r + k);
            down += rowMatches(r + k, r);
        }
        if (up > bestMatches) bestMatches = up, bestShift = k;
        if (down > bestMatches) bestMatches = down, bestShift = -k;
    }
    if (bestShift == 0) return false;

    const int k = bestShift > 0 ? bestShift : -bestShift;
    limitScrollsToText(out);
    if (bestShift > 0) {
        moveTo(TEXT_ROWS - 1, 0, out);
        out.append(static_cast<std::size_t>(k), '\n');
    } else {
        moveTo(0, 0, out);
        for (int i = 0; i < k; ++i) out += "\x1bM";
    }

    const auto width = static_cast<std::size_t>(cols_);
    if (bestShift > 0) {
        for (int r = 0; r + k < TEXT_ROWS; ++r)
            for (std::size_t c = 0; c < width; ++c)
                shown_[r * width + c] = shown_[(r + k) * width + c];
        for (int r = TEXT_ROWS - k; r < TEXT_ROWS; ++r)
            for (std::size_t c = 0; c < width; ++c) shown_[r * width + c].known = false;
    } else {
        for (int r = TEXT_ROWS - 1; r >= k; --r)
            for (std::size_t c = 0; c < width; ++c)
                shown_[r * width + c] = shown_[(r - k) * width + c];
        for (int r = 0; r < k; ++r)
            for (std::size_t c = 0; c < width; ++c) shown_[r * width + c].known = false;
    }
    return true;
}

void FrameRenderer::clearTextArea(std::string& out) {
    // A new page: blank the text rows at once (a scroll of the whole region
    // fills them with the current background), then write only the text.
    if (!caps_.backColourErase) return;
    int differing = 0;
    for (int r = 0; r < TEXT_ROWS; ++r) differing += !rowMatches(r, r);
    if (differing < TEXT_ROWS / 2) return;
    int counts[17] = {};
    for (int r = 0; r < TEXT_ROWS; ++r)
        for (int c = 0; c < PC_COLS; ++c) {
            const Shown& cell = wanted_[static_cast<std::size_t>(r * cols_ + c)];
            if (plainBlank(cell.ch, cell.style))
                ++counts[cell.style.bg == DEFAULT_COLOUR ? 16 : (cell.style.bg & 15)];
        }
    int best = 16;
    for (int i = 0; i < 16; ++i)
        if (counts[i] > counts[best]) best = i;
    const std::uint8_t bg = best == 16 ? DEFAULT_COLOUR : static_cast<std::uint8_t>(best);
    // The blanked rows span the whole window: beside a border of another colour it does not pay.
    if (cols_ > PC_COLS && wanted_[static_cast<std::size_t>(cols_ - 1)].style.bg != bg) return;
    CellStyle fill;
    bool found = false;
    for (int r = 0; r < TEXT_ROWS && !found; ++r)
        for (int c = 0; c < PC_COLS && !found; ++c) {
            const Shown& cell = wanted_[static_cast<std::size_t>(r * cols_ + c)];
            if (plainBlank(cell.ch, cell.style) && cell.style.bg == bg) fill = cell.style, found = true;
        }
    if (!found) return;
    setStyle(fill, out);
    limitScrollsToText(out);
    if (caps_.parmScroll) {
        out += "\x1b[";
        out += std::to_string(TEXT_ROWS);
        out += 'S';
    } else {
        moveTo(TEXT_ROWS - 1, 0, out);
        out.append(static_cast<std::size_t>(TEXT_ROWS), '\n');
    }
    for (int r = 0; r < TEXT_ROWS; ++r)
        for (int c = 0; c < cols_; ++c) shown_[static_cast<std::size_t>(r * cols_ + c)] = Shown{0x20, fill, true};
}

void FrameRenderer::limitScrollsToText(std::string& out) {
    // The region stays set: the status line and the border below never move.
    if (regionSet_) return;
    out += "\x1b[1;";
    out += std::to_string(TEXT_ROWS);
    out += 'r';
    regionSet_ = true;
    cursorRow_ = 0;  // setting the region homes the cursor
    cursorCol_ = 0;
    cursorKnown_ = true;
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
    std::string scratch;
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
