#include "builder/cell_writer.hpp"

#include "builder/combining_marks.hpp"
#include "document/image_layout.hpp"
#include "platform/host/cp437.hpp"

namespace builder {

CellWriter::CellWriter(const SourceIndex& source, std::size_t rowWidth)
    : source_(source),
      mostFilled_(std::size_t{layout::LINE_COUNT_LARGEST} * rowWidth),
      mostCells_(2 * std::size_t{layout::LINE_COUNT_LARGEST} * rowWidth) {}

void CellWriter::replaced(std::size_t offset, char32_t cp, const std::string& became) {
    // Only the first few replacements are shown, so only theirs are placed.
    const bool shown = replacements_.first.size() < REPLACEMENTS_SHOWN;
    replacements_.add(shown ? source_.placeOf(offset) : SourcePlace{}, cp, became);
}

// A row holds at most rowWidth cells, each a column, so more cells that are
// not blanks than the most rows hold make more rows than a document holds.
// Blanks where rows break are dropped, so they are only counted in all cells.
void CellWriter::count(const Cell& cell, int step) {
    const bool filled = cell.byte != 0x20;
    if (step > 0) {
        cells_ += 1;
        filled_ += filled ? 1 : 0;
    } else {
        cells_ -= 1;
        filled_ -= filled ? 1 : 0;
    }
    if (filled_ > mostFilled_) overflow_ = Overflow::lines;
    else if (cells_ > mostCells_) overflow_ = Overflow::characters;
}

void CellWriter::addCharacter(char32_t cp, std::size_t offset, Run run, Cells& cells) {
    if (overflow_ != Overflow::none) return;
    if (cp == 0x00A0) {
        cells.push_back({0x20, run, true});
    } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
        replaced(offset, cp, "?");
        cells.push_back({'?', run});
    } else if (isCombiningMark(cp) && composeWithLast(cp, cells)) {
        return;
    } else {
        bool substituted = false;
        const std::string& bytes = transliterator_.bytesFor(cp, substituted);
        if (substituted) replaced(offset, cp, bytes);
        for (const char byte : bytes) {
            cells.push_back({static_cast<std::uint8_t>(byte), run});
            count(cells.back(), 1);
        }
        return;
    }
    count(cells.back(), 1);
}

void CellWriter::takeBack(Cells& cells) {
    if (cells.empty()) return;
    count(cells.back(), -1);
    cells.pop_back();
}

// A combining accent on the letter before it, where the code page holds the
// accented letter: the letter's cell becomes it.
bool CellWriter::composeWithLast(char32_t mark, Cells& cells) {
    if (cells.empty()) return false;
    const char32_t letter = composedLetter(cells.back().byte, mark);
    std::uint8_t byte = 0;
    if (letter == 0 || !cp437::fromUnicode(letter, byte)) return false;
    cells.back().byte = byte;
    return true;
}

void CellWriter::addTab(std::size_t origin, Run run, Cells& cells) {
    if (overflow_ != Overflow::none) return;
    do {
        cells.push_back({0x20, run});
        count(cells.back(), 1);
    } while ((cells.size() - origin) % TAB_STOP != 0);
}

}  // namespace builder
