// The text rows as a whole: a page that moved by some lines goes to the
// terminal as a scroll, a new page as one blanking of the rows.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/host/terminal/cell_loop.hpp"
#include "platform/host/terminal/cell_looks.hpp"
#include "platform/host/terminal/csi.hpp"
#include "platform/host/terminal/frame_renderer.hpp"

namespace terminal {

int FrameRenderer::mostBlanks(const int* counts) {
    int best = DEFAULT_SLOT;
    for (int i = 0; i < DEFAULT_SLOT; ++i)
        if (counts[i] > counts[best]) best = i;
    return best;
}

CELL_LOOP const int* FrameRenderer::textAreaBlanks() {
    if (!textBlanksCounted_) {
        for (int& count : textBlanks_) count = 0;
        for (const auto& row : rowBlanks_)
            for (int i = 0; i < BLANK_SLOTS; ++i) textBlanks_[i] += row[i];
        textBlanksCounted_ = true;
    }
    return textBlanks_;
}

CellStyle FrameRenderer::commonBlankStyle() {
    // The background most blanks of the frame have: the page's, or the border's.
    // The text area's are counted already; the other cells' here.
    int counts[BLANK_SLOTS + 1] = {};
    const bool textArea = !tooSmall();
    if (textArea) std::memcpy(counts, textAreaBlanks(), BLANK_SLOTS * sizeof counts[0]);
    for (int r = 0; r < rows_; ++r)
        for (int c = textArea && r < TEXT_ROWS ? PC_COLS : 0; c < cols_; ++c) {
            const LookKey key = wantKey_[static_cast<std::size_t>(r * cols_ + c)];
            ++counts[(key & ~0xFF00u) == 0x20 ? slotOf(static_cast<std::uint8_t>(key >> 8)) : BLANK_SLOTS];
        }
    const int best = mostBlanks(counts);
    if (best == DEFAULT_SLOT) return CellStyle{};
    for (std::size_t i = 0; i < cellCount_; ++i) {
        std::uint8_t blankBg;
        if (blankLook(wantKey_[i], blankBg) && blankBg == best) return wantedStyle(i);
    }
    return CellStyle{};
}

std::uint64_t FrameRenderer::rowDigest(const LookKey* row, bool& allKnown) const {
    // Two looks a word, in four lanes, so that the multiplications overlap.
    constexpr std::uint64_t PRIME = 1099511628211ull;
    std::uint64_t h0 = 14695981039346656037ull, h1 = 1, h2 = 2, h3 = 3, any = 0;
    int c = 0;
    for (; c + 8 <= cols_; c += 8) {
        std::uint64_t two[4];
        std::memcpy(two, row + c, sizeof two);
        any |= two[0] | two[1] | two[2] | two[3];
        h0 = (h0 ^ two[0]) * PRIME;
        h1 = (h1 ^ two[1]) * PRIME;
        h2 = (h2 ^ two[2]) * PRIME;
        h3 = (h3 ^ two[3]) * PRIME;
    }
    for (; c < cols_; ++c) {
        any |= row[c];
        h0 = (h0 ^ row[c]) * PRIME;
    }
    allKnown = (any & 0x8000000080000000u) == 0;  // no look has bit 31; UNKNOWN has
    return h0 ^ (h1 << 16 | h1 >> 48) ^ (h2 << 32 | h2 >> 32) ^ (h3 << 48 | h3 >> 16);
}

void FrameRenderer::digestTextRows() {
    // The wanted rows' digests are made as the rows are; the shown ones when they changed.
    for (int r = 0; r < TEXT_ROWS; ++r) {
        if (!shownDirty_[r]) continue;
        bool known = true;
        shownDigest_[r] = rowDigest(&shownKey_[static_cast<std::size_t>(r * cols_)], known);
        shownKnown_[r] = known;
        shownDirty_[r] = false;
    }
}

bool FrameRenderer::rowMatches(int wantRow, int shownRow) const {
    if (wantShownAt_[wantRow] == shownRow) return true;
    if (!shownKnown_[shownRow] || wantDigest_[wantRow] != shownDigest_[shownRow]) return false;
    return std::memcmp(&wantKey_[static_cast<std::size_t>(wantRow * cols_)],
                       &shownKey_[static_cast<std::size_t>(shownRow * cols_)],
                       static_cast<std::size_t>(cols_) * sizeof(LookKey)) == 0;
}

bool FrameRenderer::shownAtShift(int row, int shift) const {
    return wantShownAt_[row] >= 0 && wantShownAt_[row] == row + shift;
}

int FrameRenderer::knownLineScroll() {
    for (const int d : {1, -1}) {
        int known = 0;
        for (int r = 0; r < TEXT_ROWS; ++r) known += shownAtShift(r, d);
        if (known < TEXT_ROWS - 1) continue;
        if (d == 1) return 1;
        // The search prefers up a line on a tie.
        for (int r = 0; r + 1 < TEXT_ROWS; ++r)
            if (!rowMatches(r, r + 1)) return -1;
        return 0;
    }
    return 0;
}

FrameRenderer::RowsByDigest::RowsByDigest(const std::uint64_t* digests) : digests_(digests) {
    std::memset(slot_, -1, sizeof slot_);
    for (int r = TEXT_ROWS - 1; r >= 0; --r) {
        const int i = slotOf(digests[r]);
        next_[r] = slot_[i];
        slot_[i] = static_cast<std::int8_t>(r);
    }
}

int FrameRenderer::RowsByDigest::slotOf(std::uint64_t digest) const {
    int i = static_cast<int>((digest ^ digest >> 23 ^ digest >> 47) & (SLOTS - 1));
    while (slot_[i] >= 0 && digests_[slot_[i]] != digest) i = (i + 1) & (SLOTS - 1);
    return i;
}

int FrameRenderer::searchScroll(int inPlace) {
    // The rows that match, counted by how far they moved: up[k] wanted rows r
    // are shown at r + k now, down[k] at r - k.
    int up[TEXT_ROWS] = {}, down[TEXT_ROWS] = {};
    // Bit TEXT_ROWS + k of a wanted row's mask: it is shown k rows below (k < 0: above).
    std::uint64_t shownAt[TEXT_ROWS] = {};
    const RowsByDigest wanted(wantDigest_);
    for (int s = 0; s < TEXT_ROWS; ++s) {
        if (!shownKnown_[s]) continue;
        for (int r = wanted.first(shownDigest_[s]); r >= 0; r = wanted.after(r)) {
            if (r == s || !rowMatches(r, s)) continue;
            shownAt[r] |= std::uint64_t{1} << (TEXT_ROWS + s - r);
            if (s > r) {
                ++up[s - r];
            } else {
                ++down[r - s];
            }
        }
    }
    int bestShift = 0, bestMatches = inPlace + 1;  // a scroll must save at least two rows
    for (int k = 1; k < TEXT_ROWS; ++k) {
        if (up[k] > bestMatches) bestMatches = up[k], bestShift = k;
        if (down[k] > bestMatches) bestMatches = down[k], bestShift = -k;
    }
    if (bestShift == 0) return 0;
    for (int r = 0; r < TEXT_ROWS; ++r) rowShown_[r] = (shownAt[r] >> (TEXT_ROWS + bestShift) & 1) != 0;
    return bestShift;
}

bool FrameRenderer::scrollTextArea(std::string& out) {
    int inPlace = 0;
    for (int r = 0; r < TEXT_ROWS; ++r) {
        rowShown_[r] = rowMatches(r, r);
        inPlace += rowShown_[r];
    }
    // A shift of k rows can match at most TEXT_ROWS - k of them.
    if (inPlace + 1 >= TEXT_ROWS - 1) return false;
    // After the scroll, the rows it brought where they are wanted need no drawing.
    int bestShift = knownLineScroll();
    if (bestShift != 0) {
        for (int r = 0; r < TEXT_ROWS; ++r) rowShown_[r] = shownAtShift(r, bestShift);
    } else {
        bestShift = searchScroll(inPlace);
        if (bestShift == 0) return false;
    }

    const int k = bestShift > 0 ? bestShift : -bestShift;
    std::memset(wantShownAt_, -1, sizeof wantShownAt_);  // the rows move now
    limitScrollsToText(out);
    // Line feeds at the region's bottom or reverse indexes at its top, from
    // wherever the cursor is in that row: they keep its column.
    const int edge = bestShift > 0 ? TEXT_ROWS - 1 : 0;
    moveTo(edge, cursorKnown_ && cursorRow_ == edge ? cursorCol_ : 0, out);
    for (int i = 0; i < k; ++i) out += bestShift > 0 ? "\n" : "\x1bM";

    // What the terminal shows moved with the rows; the rows it brought in are
    // blank in the pen's background where an erase takes it, else in a colour
    // not known here.
    const LookKey blank =
        caps_.backColourErase && styleKnown_ && plainBlank(0x20, style_) ? lookKey(0x20, style_) : UNKNOWN;
    const auto width = static_cast<std::size_t>(cols_);
    LookKey* shown = shownKey_.get();
    const std::size_t moved = static_cast<std::size_t>(TEXT_ROWS - k) * width;
    const std::size_t brought = static_cast<std::size_t>(k) * width;
    if (bestShift > 0) {
        std::memmove(shown, shown + brought, moved * sizeof(LookKey));
        fillKeys(shown + moved, brought, blank);
        for (int r = 0; r + k < TEXT_ROWS; ++r) {
            shownDigest_[r] = shownDigest_[r + k];
            shownKnown_[r] = shownKnown_[r + k];
        }
    } else {
        std::memmove(shown + brought, shown, moved * sizeof(LookKey));
        fillKeys(shown, brought, blank);
        for (int r = TEXT_ROWS - 1; r >= k; --r) {
            shownDigest_[r] = shownDigest_[r - k];
            shownKnown_[r] = shownKnown_[r - k];
        }
    }
    // The rows brought in have their digests made again, from what they show now.
    for (int r = bestShift > 0 ? TEXT_ROWS - k : 0, i = 0; i < k; ++r, ++i) {
        shownKnown_[r] = false;
        shownDirty_[r] = true;
    }
    return true;
}

void FrameRenderer::clearTextArea(std::string& out, bool cleared) {
    // A new page: blank the text rows at once (a scroll of the whole region
    // fills them with the current background), then write only the text.
    if (!caps_.backColourErase) return;
    int differing = 0;
    for (int r = 0; r < TEXT_ROWS; ++r) differing += !rowMatches(r, r);
    if (differing < TEXT_ROWS / 2) return;
    const int best = mostBlanks(textAreaBlanks());
    const std::uint8_t bg = best == DEFAULT_SLOT ? DEFAULT_COLOUR : static_cast<std::uint8_t>(best);
    // Right after a full clear the rows are blank in that colour already
    // (after one every cell shows what the first does).
    CellStyle plain;
    plain.bg = bg;
    const LookKey blank = lookKey(0x20, plain);
    if (cleared ? shownKey_[0] == blank
                : std::all_of(shownKey_.get(), shownKey_.get() + TEXT_ROWS * cols_,
                              [blank](LookKey key) { return key == blank; }))
        return;
    // The blanked rows span the whole window: beside a border of another colour it does not pay.
    if (cols_ > PC_COLS && wantedStyle(static_cast<std::size_t>(cols_ - 1)).bg != bg) return;
    CellStyle fill;
    bool found = false;
    for (int r = 0; r < TEXT_ROWS && !found; ++r)
        for (int c = 0; c < PC_COLS && !found; ++c) {
            const auto i = static_cast<std::size_t>(r * cols_ + c);
            std::uint8_t blankBg;
            if (blankLook(wantKey_[i], blankBg) && blankBg == bg) fill = wantedStyle(i), found = true;
        }
    if (!found) return;
    setStyle(fill, out);
    limitScrollsToText(out);
    if (caps_.parmScroll) {
        appendCsi(out, TEXT_ROWS, 'S');
    } else {
        moveTo(TEXT_ROWS - 1, 0, out);
        out.append(static_cast<std::size_t>(TEXT_ROWS), '\n');
    }
    fillKeys(shownKey_.get(), static_cast<std::size_t>(TEXT_ROWS * cols_), blank);
    for (bool& dirty : shownDirty_) dirty = true;
    for (bool& shown : rowShown_) shown = false;
}

void FrameRenderer::limitScrollsToText(std::string& out) {
    // The region stays set: the status line and the border below never move.
    if (regionSet_) return;
    out += "\x1b[1;";
    appendNumber(out, TEXT_ROWS);
    out += 'r';
    regionSet_ = true;
    cursorRow_ = 0;  // setting the region homes the cursor
    cursorCol_ = 0;
    cursorKnown_ = true;
}

}  // namespace terminal
