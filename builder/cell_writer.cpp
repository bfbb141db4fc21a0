#include "builder/cell_writer.hpp"

#include "builder/combining_marks.hpp"
#include "codec/cp437.hpp"

namespace builder {

void CellWriter::replaced(std::size_t offset, char32_t cp, const std::string& became) {
    // Only the first few replacements are shown, so only theirs are placed.
    const bool shown = replacements_.first.size() < REPLACEMENTS_SHOWN;
    replacements_.add(shown ? source_.placeOf(offset) : SourcePlace{}, cp, became);
}

void CellWriter::addCharacter(char32_t cp, std::size_t offset, Run run, Cells& cells) {
    if (cp == 0x00A0) {
        cells.push_back({0x20, run, true});
        return;
    }
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
        replaced(offset, cp, "?");
        cells.push_back({'?', run});
        return;
    }
    if (isCombiningMark(cp) && composeWithLast(cp, cells)) return;
    bool substituted = false;
    const std::string& bytes = transliterator_.bytesFor(cp, substituted);
    if (substituted) replaced(offset, cp, bytes);
    for (const char byte : bytes) cells.push_back({static_cast<std::uint8_t>(byte), run});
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
    do cells.push_back({0x20, run});
    while ((cells.size() - origin) % TAB_STOP != 0);
}

}  // namespace builder
