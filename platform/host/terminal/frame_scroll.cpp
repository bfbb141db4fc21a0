// The text rows as a whole: a page that moved by some lines goes to the
// terminal as a scroll, a new page as one blanking of the rows.
#include <string>

#include "platform/host/terminal/cell_looks.hpp"
#include "platform/host/terminal/frame_renderer.hpp"

namespace terminal {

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

}  // namespace terminal
