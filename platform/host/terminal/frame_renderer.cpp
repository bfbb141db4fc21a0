#include "platform/host/terminal/frame_renderer.hpp"

#include <cstring>

#include "codec/cp437.hpp"
#include "platform/host/terminal/cell_loop.hpp"
#include "platform/host/terminal/cell_looks.hpp"
#include "platform/host/terminal/csi.hpp"
#include "platform/host/terminal/size_notice.hpp"

namespace terminal {

namespace {

// 00h and FFh look like a blank; drawing them as one lets equal-looking cells compare equal.
std::uint8_t shownChar(std::uint8_t ch) { return (ch == 0x00 || ch == 0xFF) ? 0x20 : ch; }

void appendCursorPosition(std::string& out, int row, int col) {
    if (row == 0 && col == 0) {
        out += "\x1b[H";
        return;
    }
    if (col == 0) {
        appendCsi(out, static_cast<unsigned>(row + 1), 'H');
        return;
    }
    out += "\x1b[";
    appendNumber(out, static_cast<unsigned>(row + 1));
    out += ';';
    appendNumber(out, static_cast<unsigned>(col + 1));
    out += 'H';
}

std::size_t digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// A blank drawn in `pen` looks as wanted when the pen has its background: the
// foreground and boldness may stay as they are.
bool blankInPen(std::uint8_t ch, const CellStyle& want, const CellStyle& pen) {
    return plainBlank(ch, want) && plainBlank(0x20, pen) && pen.bg == want.bg;
}

std::uint8_t charOf(std::uint32_t lookKey) { return static_cast<std::uint8_t>(lookKey); }

}  // namespace

// A few one by one, the rest copied from those already filled: libc copies
// many bytes at a time, where a loop here stores one key.
void fillKeys(std::uint32_t* keys, std::size_t n, std::uint32_t key) {
    std::size_t done = n < 16 ? n : 16;
    for (std::size_t i = 0; i < done; ++i) keys[i] = key;
    while (done < n) {
        const std::size_t more = done < n - done ? done : n - done;
        std::memcpy(keys + done, keys, more * sizeof *keys);
        done += more;
    }
}

namespace {

// DECSCUSR: 1 blinking block, 3 blinking underline, as the PC's cursor blinks.
int cursorStyleOf(std::uint8_t start, std::uint8_t end) {
    const bool thin = start != 0 && end >= start && end - start <= 2;
    return thin ? 3 : 1;
}

static_assert(sizeof(Cell) == 2, "a frame's cells are the bytes of video memory");

// The same picture: the cells compared as the bytes they are.
bool samePicture(const Frame& a, const Frame& b) {
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.border == b.border &&
           a.blink == b.blink && a.cursorVisible == b.cursorVisible && a.cursorRow == b.cursorRow &&
           a.cursorCol == b.cursorCol && a.cursorStart == b.cursorStart && a.cursorEnd == b.cursorEnd;
}

}  // namespace

FrameRenderer::FrameRenderer(const TermCaps& caps, int rows, int cols) : caps_(caps) {
    for (int b = 0; b < 256; ++b)
        glyphLength_[b] = static_cast<std::uint8_t>(
            cp437::encodeUtf8(cp437::displayGlyph(static_cast<std::uint8_t>(b)), glyph_[b]));
    looks_[PLAIN_LOOK] = CellStyle{};
    resize(rows, cols);
}

void FrameRenderer::resize(int rows, int cols) {
    rows_ = rows > 0 ? rows : 1;
    cols_ = cols > 0 ? cols : 1;
    const auto cells = static_cast<std::size_t>(rows_ * cols_);
    if (cells != cellCount_) {
        cellCount_ = cells;
        wantKey_.reset(new LookKey[cells]);
        shownKey_.reset(new LookKey[cells]);
    }
    for (bool& dirty : shownDirty_) dirty = true;
    shownAsWanted_ = false;
    wantedValid_ = false;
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
    if (!needClear_ && last_ && samePicture(frame, *last_)) return;
    buildWanted(frame);
    textBlanksCounted_ = false;
    last_ = frame;
    const bool cleared = needClear_;
    if (cleared) clearAll(out);
    for (bool& shown : rowShown_) shown = false;
    if (!tooSmall() && caps_.scrollRegion) {
        digestTextRows();
        // After a full clear every row shows the same, so no scroll brings a row where it is wanted.
        if (cleared || !scrollTextArea(out)) clearTextArea(out, cleared);
    }
    drawChanges(out);
    placeCursor(frame, out);
}

void FrameRenderer::buildWanted(const Frame& frame) {
    std::memset(wantShownAt_, -1, sizeof wantShownAt_);
    if (tooSmall()) {
        wantedValid_ = false;
        for (std::size_t i = 0; i < cellCount_; ++i) {
            wantKey_[i] = lookKey(0x20, CellStyle{});
        }
        const std::string notice = sizeNoticeCells(cols_, rows_);
        for (std::size_t i = 0; i < notice.size(); ++i) {
            if (notice[i] == ' ') continue;
            wantKey_[i] = lookKey(static_cast<std::uint8_t>(notice[i]), CellStyle{});
        }
        return;
    }
    // Every attribute's look once, rather than once a cell.
    if (looksBlink_ != (frame.blink ? 1 : 0)) {
        looksBlink_ = frame.blink ? 1 : 0;
        wantedValid_ = false;
        for (int a = 0; a < 256; ++a) {
            bool visible = true;
            looks_[a] = styleOf(static_cast<std::uint8_t>(a), frame.blink, caps_.depth, visible);
            visible_[a] = visible;
            blankKey_[a] = lookKey(0x20, looks_[a]);
            blankSlot_[a] = static_cast<std::uint8_t>(plainBlank(0x20, looks_[a]) ? slotOf(looks_[a].bg) : BLANK_SLOTS);
            textKey_[a] = lookKey('A', looks_[a]) & ~0xFFu;
        }
    }
    // Only the rows that changed since the last frame, when the rest still holds.
    if (wantedValid_ && frame.border == last_->border) {
        updateWanted(frame);
        return;
    }
    looks_[AROUND_LOOK] = borderStyle(frame.border, caps_.depth);
    const LookKey aroundKey = lookKey(0x20, looks_[AROUND_LOOK]);
    for (int r = 0; r < rows_; ++r)
        for (int c = r < PC_ROWS ? PC_COLS : 0; c < cols_; ++c) {
            const auto i = static_cast<std::size_t>(r * cols_ + c);
            wantKey_[i] = aroundKey;
        }
    for (int r = 0; r < PC_ROWS; ++r) buildWantedRow(frame, r);
    wantedValid_ = true;
}

std::uint64_t FrameRenderer::cellsDigest(const Cell* row) {
    // Four lanes, so that the multiplications overlap, each in a register of its own.
    constexpr std::uint64_t PRIME = 1099511628211ull;
    std::uint64_t h0 = 14695981039346656037ull, h1 = 1, h2 = 2, h3 = 3;
    static_assert(sizeof(Cell) * PC_COLS == 160, "twenty words a row");
    const auto* bytes = reinterpret_cast<const unsigned char*>(row);
    const auto mix = [](std::uint64_t h, const unsigned char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return (h ^ word) * PRIME;
    };
    for (int w = 0; w < 20; w += 4, bytes += 32) {
        h0 = mix(h0, bytes);
        h1 = mix(h1, bytes + 8);
        h2 = mix(h2, bytes + 16);
        h3 = mix(h3, bytes + 24);
    }
    return h0 ^ (h1 << 16 | h1 >> 48) ^ (h2 << 32 | h2 >> 32) ^ (h3 << 48 | h3 >> 16);
}

int FrameRenderer::shiftOfRows(const Frame& frame, const bool* changed, bool* moved) const {
    int changedRows = 0;
    for (int r = 0; r < TEXT_ROWS; ++r) changedRows += changed[r];
    if (changedRows == 0) return 0;
    // Most often the page moved by one row, the way it moved last: see there
    // first, row by row; otherwise as far as the digests say.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int d = attempt == 0 ? lastLineShift_ : attempt == 1 ? -lastLineShift_ : shiftByDigests(frame, changed);
        if (d == 0) return 0;
        int count = 0;
        for (int r = 0; r < TEXT_ROWS; ++r) {
            moved[r] = changed[r] && r + d >= 0 && r + d < TEXT_ROWS &&
                       std::memcmp(frame.cells[r], last_->cells[r + d], sizeof frame.cells[r]) == 0;
            count += moved[r];
        }
        if (attempt == 2 || 2 * count >= changedRows) return d;
    }
    return 0;
}

int FrameRenderer::shiftByDigests(const Frame& frame, const bool* changed) const {
    // Every changed row votes for each distance it may have moved.
    std::uint64_t now[TEXT_ROWS], was[TEXT_ROWS];
    for (int r = 0; r < TEXT_ROWS; ++r) {
        was[r] = cellsDigest(last_->cells[r]);
        now[r] = changed[r] ? cellsDigest(frame.cells[r]) : was[r];
    }
    const RowsByDigest rows(was);
    int votes[2 * TEXT_ROWS] = {};
    for (int r = 0; r < TEXT_ROWS; ++r) {
        if (!changed[r]) continue;
        for (int from = rows.first(now[r]); from >= 0; from = rows.after(from))
            if (from > r + 1 || from < r - 1) ++votes[from - r + TEXT_ROWS];
    }
    int best = 0;
    for (int d = 1; d < 2 * TEXT_ROWS; ++d)
        if (votes[d] > votes[best]) best = d;
    return votes[best] > 0 ? best - TEXT_ROWS : 0;
}

void FrameRenderer::updateWanted(const Frame& frame) {
    // Rows that did not change stay. Rows that moved (a scrolled page) are
    // copied from where they were, all by the one shift most of them moved
    // by, so that no copy overwrites a row another still needs. The rest are
    // built anew.
    bool changed[PC_ROWS];
    for (int r = 0; r < PC_ROWS; ++r)
        changed[r] = std::memcmp(frame.cells[r], last_->cells[r], sizeof frame.cells[r]) != 0;
    bool moved[TEXT_ROWS];
    const int shift = shiftOfRows(frame, changed, moved);
    if (shift == 1 || shift == -1) lastLineShift_ = shift;
    // Where the terminal shows each row already: where it was, or where it moved from.
    for (int r = 0; r < TEXT_ROWS; ++r)
        wantShownAt_[r] = static_cast<std::int8_t>(
            !shownAsWanted_ ? -1 : !changed[r] ? r : shift != 0 && moved[r] ? r + shift : -1);
    // The moved rows a run at a time, the runs in the order that reads each
    // row before another run overwrites it.
    if (shift != 0) {
        const int step = shift > 0 ? 1 : -1;
        for (int r = shift > 0 ? 0 : TEXT_ROWS - 1; r >= 0 && r < TEXT_ROWS; r += step) {
            if (!moved[r]) continue;
            int end = r;
            while (end + step >= 0 && end + step < TEXT_ROWS && moved[end + step]) end += step;
            const int first = r < end ? r : end;
            copyWantedRows(first + shift, first, (end - r) * step + 1);
            r = end;
        }
    }
    for (int r = 0; r < PC_ROWS; ++r)
        if (changed[r] && !(r < TEXT_ROWS && shift != 0 && moved[r])) buildWantedRow(frame, r);
}

void FrameRenderer::copyWantedRows(int from, int to, int count) {
    const auto width = static_cast<std::size_t>(cols_);
    const auto cells = width * static_cast<std::size_t>(count);
    std::memmove(&wantKey_[to * width], &wantKey_[from * width], cells * sizeof(LookKey));
    std::memmove(&wantDigest_[to], &wantDigest_[from], static_cast<std::size_t>(count) * sizeof wantDigest_[0]);
    std::memmove(rowBlanks_[to], rowBlanks_[from], static_cast<std::size_t>(count) * sizeof rowBlanks_[0]);
}

CELL_LOOP void FrameRenderer::buildWantedRow(const Frame& frame, int row) {
    const auto base = static_cast<std::size_t>(row * cols_);
    LookKey* key = &wantKey_[base];
    std::uint8_t blanks[BLANK_SLOTS + 1] = {};
    for (int c = 0; c < PC_COLS; ++c) {
        const Cell& pc = frame.cells[row][c];
        const std::uint8_t ch = visible_[pc.attr] ? shownChar(pc.ch) : 0x20;
        if (ch == 0x20) {
            key[c] = blankKey_[pc.attr];
            ++blanks[blankSlot_[pc.attr]];
        } else {
            key[c] = textKey_[pc.attr] | ch;
        }
    }
    if (row >= TEXT_ROWS) return;
    std::memcpy(rowBlanks_[row], blanks, sizeof blanks);
    bool known = true;
    wantDigest_[row] = rowDigest(key, known);
}

const CellStyle& FrameRenderer::wantedStyle(std::size_t i) const {
    if (tooSmall()) return looks_[PLAIN_LOOK];
    const auto width = static_cast<std::size_t>(cols_);
    const std::size_t row = i / width, col = i % width;
    return row < PC_ROWS && col < PC_COLS ? looks_[last_->cells[row][col].attr] : looks_[AROUND_LOOK];
}

void FrameRenderer::clearAll(std::string& out) {
    // Start from a known state: no scroll region (setting it homes the
    // cursor), plain style, the whole screen erased (in the border colour
    // where an erase takes the background).
    out += "\x1b[r\x1b[0m";
    regionSet_ = false;
    takePen(CellStyle{});
    styleKnown_ = true;
    CellStyle fill;
    if (caps_.backColourErase) {
        fill = commonBlankStyle();
        setStyle(fill, out);
    }
    out += "\x1b[2J";
    fillKeys(shownKey_.get(), cellCount_, lookKey(0x20, fill));
    std::memset(wantShownAt_, -1, sizeof wantShownAt_);
    // Every row shows the same now: one digest for them all.
    bool known = true;
    const std::uint64_t digest = rowDigest(shownKey_.get(), known);
    for (int r = 0; r < TEXT_ROWS; ++r) {
        shownDigest_[r] = digest;
        shownKnown_[r] = known;
        shownDirty_[r] = false;
    }
    cursorRow_ = 0;
    cursorCol_ = 0;
    cursorKnown_ = true;
    needClear_ = false;
}

void FrameRenderer::moveTo(int row, int col, std::string& out) {
    flushGlyphs(out);
    // The next row by a line feed, which keeps the column, and then along it.
    if (cursorKnown_ && row == cursorRow_ + 1 && (col == 0 || caps_.columnAddress) &&
        !(regionSet_ && cursorRow_ == TEXT_ROWS - 1)) {  // a line feed there scrolls
        out += '\n';
        cursorRow_ = row;
    }
    if (cursorKnown_ && cursorRow_ == row) {
        if (cursorCol_ == col) return;
        const int n = col - cursorCol_;
        if (col == 0) {
            out += '\r';
        } else if (n > 0) {
            appendCsi(out, static_cast<unsigned>(n), 'C');
        } else if (caps_.columnAddress) {
            appendCsi(out, static_cast<unsigned>(col + 1), 'G');  // back along the row
        } else {
            appendCursorPosition(out, row, col);
        }
    } else {
        appendCursorPosition(out, row, col);
    }
    cursorRow_ = row;
    cursorCol_ = col;
    cursorKnown_ = true;
}

void FrameRenderer::setStyle(const CellStyle& style, std::string& out) {
    if (styleKnown_ && style == style_) return;
    flushGlyphs(out);
    if (!styleKnown_) {
        out += "\x1b[0m";
        style_ = CellStyle{};
        styleKnown_ = true;
    }
    appendStyleChange(out, style_, style, caps_.depth);
    takePen(style);
}

void FrameRenderer::takePen(const CellStyle& style) {
    style_ = style;
    penText_ = lookKey('A', style) & ~0xFFu;
    penBlank_ = plainBlank(0x20, style) ? lookKey(0x20, style) : UNKNOWN;
}

[[gnu::always_inline]] inline void FrameRenderer::writeCell(int row, int col, std::string& out) {
    const auto i = static_cast<std::size_t>(row * cols_ + col);
    const LookKey key = wantKey_[i];
    if (!penFits(key) || pendingLength_ + sizeof glyph_[0] > sizeof pending_) prepareCell(i, out);
    const std::uint8_t ch = charOf(key);
    std::memcpy(pending_ + pendingLength_, glyph_[ch], sizeof glyph_[0]);  // the bytes past its length are overwritten next
    pendingLength_ += glyphLength_[ch];
    shownKey_[i] = key;
    if (++cursorCol_ >= cols_) cursorKnown_ = false;  // the terminal's wrap state differs
}

int FrameRenderer::cheapGap(const LookKey* want, const LookKey* shown, int c, LookKey text, LookKey blank) const {
    // A move right costs 3 bytes, 4 over two to nine cells, and each cell
    // rewritten a byte at least: only a gap of three or fewer may pay.
    std::size_t cost = 0;
    int next = c;
    for (; next < cols_ && want[next] == shown[next]; ++next) {
        if (next - c == 3 || !fitsPen(want[next], text, blank)) return c;
        cost += glyphLength_[charOf(want[next])];
    }
    const int gap = next - c;
    const std::size_t move = gap == 1 ? 3 : 3 + digits(gap);
    return next < cols_ && cost < move ? next : c;
}

CELL_LOOP int FrameRenderer::writeRun(int row, int c, int end) {
    if (!styleKnown_) return c;
    const auto base = static_cast<std::size_t>(row * cols_);
    const LookKey* want = &wantKey_[base];
    LookKey* shown = &shownKey_[base];
    // The pen and the pending glyphs held here, not in members a glyph's bytes might alias.
    const LookKey text = penText_, blank = penBlank_;
    const int eraseFrom = noEraseBefore_;
    std::size_t length = pendingLength_;
    const auto append = [this, &length](LookKey key) {
        const std::uint8_t ch = charOf(key);
        std::memcpy(pending_ + length, glyph_[ch], sizeof glyph_[0]);  // the bytes past its length are overwritten next
        length += glyphLength_[ch];
    };
    const int start = c;
    while (c < end) {
        const LookKey key = want[c];
        if (key != shown[c]) {
            // The pen's blank where no erase may take it, or a character in
            // the pen (a look with a character is never a plain blank).
            const bool inPen = key == blank ? c < eraseFrom : (key & ~0xFFu) == text;
            if (!inPen || length + sizeof glyph_[0] > sizeof pending_) break;
            append(key);
            shown[c++] = key;
            continue;
        }
        // Cells as shown up to the next change, rewritten (they stay as shown).
        const int to = cheapGap(want, shown, c, text, blank);
        if (to == c || length + static_cast<std::size_t>(to - c) * sizeof glyph_[0] > sizeof pending_) break;
        for (; c < to; ++c) append(want[c]);
    }
    pendingLength_ = length;
    cursorCol_ += c - start;
    if (cursorCol_ >= cols_) cursorKnown_ = false;  // the terminal's wrap state differs
    return c;
}

void FrameRenderer::prepareCell(std::size_t i, std::string& out) {
    if (!penFits(wantKey_[i])) setStyle(wantedStyle(i), out);
    if (pendingLength_ + sizeof glyph_[0] > sizeof pending_) flushGlyphs(out);
}

void FrameRenderer::flushGlyphs(std::string& out) {
    out.append(pending_, pendingLength_);
    pendingLength_ = 0;
}

std::size_t FrameRenderer::gapCost(int row, int from, int to) const {
    std::string& scratch = scratch_;
    scratch.clear();
    CellStyle style = style_;
    for (int c = from; c < to; ++c) {
        const auto i = static_cast<std::size_t>(row * cols_ + c);
        const std::uint8_t ch = charOf(wantKey_[i]);
        const CellStyle& want = wantedStyle(i);
        if (!blankInPen(ch, want, style)) {
            appendStyleChange(scratch, style, want, caps_.depth);
            style = want;
        }
        appendGlyph(ch, scratch);
    }
    return scratch.size();
}

int FrameRenderer::eraseBlanks(int row, int col, std::string& out) {
    if (!caps_.backColourErase) return 0;
    const auto base = static_cast<std::size_t>(row * cols_);
    // The run of plain blanks in one background: the cells of that one look.
    const LookKey blank = wantKey_[base + col];
    int end = col, changed = 0;
    while (end < cols_ && wantKey_[base + end] == blank) {
        changed += shownKey_[base + end] != blank;
        ++end;
    }
    if (!caps_.lastCellSafe && row == rows_ - 1 && end == cols_) --end;
    const int n = end - col;
    // An erase (CSI n X, or CSI K to the end of the row) fills with the
    // current background; it pays when it replaces enough blanks, and inside
    // a row only when the erase and the move past it are shorter than blanks.
    // The first two reasons hold for the rest of the run as well.
    if (changed < 5 || (end < cols_ && !caps_.eraseChars)) {
        noEraseBefore_ = end;
        return 0;
    }
    if (end < cols_ && static_cast<std::size_t>(n) <= 6 + 2 * digits(n)) return 0;
    flushGlyphs(out);
    if (!penFits(blank)) setStyle(wantedStyle(base + col), out);
    if (end == cols_) {
        out += "\x1b[K";
    } else {
        appendCsi(out, static_cast<unsigned>(n), 'X');
    }
    for (int c = col; c < end; ++c) shownKey_[base + c] = wantKey_[base + c];
    return n;
}

CELL_LOOP int FrameRenderer::nextChange(const LookKey* want, const LookKey* shown, int c) const {
    // Four looks at a time while they match, as two words of each.
    for (; c + 4 <= cols_; c += 4) {
        std::uint64_t w[2], s[2];
        std::memcpy(w, want + c, sizeof w);
        std::memcpy(s, shown + c, sizeof s);
        if (((w[0] ^ s[0]) | (w[1] ^ s[1])) != 0) break;
    }
    while (c < cols_ && want[c] == shown[c]) ++c;
    return c;
}

CELL_LOOP void FrameRenderer::drawChanges(std::string& out) {
    const std::size_t rowBytes = static_cast<std::size_t>(cols_) * sizeof(LookKey);
    for (int r = 0; r < rows_; ++r) {
        const auto base = static_cast<std::size_t>(r * cols_);
        if (r < TEXT_ROWS && rowShown_[r]) continue;
        if (std::memcmp(&shownKey_[base], &wantKey_[base], rowBytes) == 0) continue;  // as shown
        noEraseBefore_ = 0;
        const LookKey* shown = &shownKey_[base];  // kept up to date by writeCell and eraseBlanks
        const LookKey* want = &wantKey_[base];
        // Writing the bottom-right cell would scroll the screen on some terminals.
        const int writable = !caps_.lastCellSafe && r == rows_ - 1 ? cols_ - 1 : cols_;
        int c = 0;
        while ((c = nextChange(want, shown, c)) < cols_) {
            moveTo(r, c, out);
            while (c < cols_) {
                if (c == writable) {
                    ++c;
                    break;
                }
                if (shown[c] != want[c]) {
                    // The usual cells in one loop; the others one by one here.
                    const int ran = writeRun(r, c, writable);
                    if (ran > c) {
                        c = ran;
                        continue;
                    }
                    std::uint8_t blankBg;
                    const bool blank = blankLook(want[c], blankBg);  // only a run of blanks may be erased
                    const int erased = c < noEraseBefore_ || !blank ? 0 : eraseBlanks(r, c, out);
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
                const int next = nextChange(want, shown, c);
                const int gap = next - c;
                const std::size_t move = gap == 1 ? 3 : 3 + digits(gap);
                // (Each cell costs a byte at least.)
                if (next < cols_ && styleKnown_ && static_cast<std::size_t>(gap) < move && gapCost(r, c, next) < move) {
                    for (; c < next; ++c) writeCell(r, c, out);
                    continue;
                }
                c = next;
                break;
            }
        }
        // The row is shown as wanted now, so its digest is the wanted one
        // (none is made for the notice of a terminal too small).
        if (r < TEXT_ROWS) {
            shownDigest_[r] = wantDigest_[r];
            shownKnown_[r] = true;
            shownDirty_[r] = tooSmall();
        }
    }
    flushGlyphs(out);
    shownAsWanted_ = !tooSmall();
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
            appendNumber(out, static_cast<unsigned>(shape));
            out += " q";
            cursorShape_ = shape;
        }
    }
    if (!cursorShown_) out += caps_.cursorShow;
    cursorShown_ = true;
}

}  // namespace terminal
