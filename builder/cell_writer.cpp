#include "builder/cell_writer.hpp"

#include "builder/combining_marks.hpp"
#include "codec/cp437.hpp"
#include "core/document/image_layout.hpp"

namespace builder {

namespace {

bool isIdeograph(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool isAlphanumeric(std::uint32_t c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Full-width punctuation, which takes two columns where it is drawn: the
// text after it goes on after a blank.
bool isFullWidthStop(char32_t cp) {
    return cp == 0x3001 || cp == 0x3002 || cp == 0xFF01 || cp == 0xFF0C || cp == 0xFF1A || cp == 0xFF1B ||
           cp == 0xFF1F;
}

}  // namespace

CellWriter::CellWriter(const SourceIndex& source, std::size_t rowWidth)
    : source_(source),
      // A document with a letter only Ukrainian has is Ukrainian in all its
      // words, so each is spelled alike: ви is "vy" there, "vi" in Russian.
      cyrillic_(holdsUkrainianLetter(source.text()) ? Cyrillic::ukrainian : Cyrillic::russian),
      mostFilled_(std::size_t{layout::LINE_COUNT_LARGEST} * rowWidth),
      mostCells_(2 * std::size_t{layout::LINE_COUNT_LARGEST} * rowWidth) {}

// A row holds at most rowWidth cells, each a column, so more cells that are
// not blanks than the most rows hold make more rows than a document holds.
// Blanks where rows break are dropped, so they are only counted in all cells.
void CellWriter::count(const Cell& cell, bool added) {
    const std::size_t filled = cell.byte != 0x20 ? 1 : 0;
    if (added) {
        cells_ += 1;
        filled_ += filled;
    } else {
        cells_ -= 1;
        filled_ -= filled;
    }
    if (filled_ > mostFilled_) overflow_ = Overflow::lines;
    else if (cells_ > mostCells_) overflow_ = Overflow::characters;
}

void CellWriter::push(Cells& cells, Cell cell) {
    cells.push_back(cell);
    count(cell, true);
}

void CellWriter::takeBack(Cells& cells) {
    if (cells.empty()) return;
    count(cells.back(), false);
    cells.pop_back();
}

void CellWriter::replaced(std::size_t offset, char32_t cp, const Spelled& spelled) {
    // Only the first few replacements are shown, so only theirs are placed.
    const bool unknown = spelled.how == Spelling::unknown;
    replacements_.add(replacements_.placesWanted(unknown) ? source_.placeOf(offset) : SourcePlace{}, cp, spelled.bytes,
                      unknown);
}

void CellWriter::addCharacter(char32_t cp, std::size_t offset, Run run, Cells& cells) {
    if (overflow_ != Overflow::none) return;
    if (cp == 0x00A0) {
        push(cells, {0x20, run, true});
        return;
    }
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
        replaced(offset, cp, Spelled{"?", Spelling::unknown});
        push(cells, {'?', run});
        return;
    }
    if (isCombiningMark(cp) && composeWithLast(cp, cells)) return;
    const Spelled& spelled = transliterator_.spellingOf(cp);
    if (spelled.how != Spelling::itself) replaced(offset, cp, spelled);
    for (const char byte : spelled.bytes) push(cells, {static_cast<std::uint8_t>(byte), run});
}

void CellWriter::addText(std::string_view utf8, std::size_t offset, Run run, Cells& cells) {
    if (utf8.empty()) return;
    std::size_t wordFrom = utf8.size();  // the word of another script being read, if any
    bool blankWanted = afterStop_ == &cells && cells.size() == afterStopSize_;
    for (std::size_t at = 0; at < utf8.size() && overflow_ == Overflow::none;) {
        const std::size_t start = at;
        char32_t cp = 0;
        if (!cp437::decodeUtf8(utf8, at, cp)) {
            cp = 0xFFFD;
            ++at;
        }
        const bool inWord = cp >= 0x80 && (transliterator_.spellingOf(cp).how == Spelling::script ||
                                           (wordFrom < start && Transliterator::isMark(cp)));
        if (inWord) {
            if (blankWanted) push(cells, {' ', run});
            blankWanted = false;
            if (wordFrom >= start) wordFrom = start;
            continue;
        }
        if (wordFrom < start) {
            addWord(utf8.substr(wordFrom, start - wordFrom), offset + wordFrom, cp, run, cells);
            wordFrom = utf8.size();
        }
        if (blankWanted && cp != ' ') push(cells, {' ', run});
        blankWanted = isFullWidthStop(cp);
        addCharacter(cp, offset + start, run, cells);
    }
    if (wordFrom < utf8.size()) addWord(utf8.substr(wordFrom), offset + wordFrom, 0, run, cells);
    afterStop_ = blankWanted ? &cells : nullptr;
    afterStopSize_ = cells.size();
}

// A word of another script, followed by `next`. Han characters are syllables
// apart from each other in their spelling, and from Latin letters next to them.
void CellWriter::addWord(std::string_view utf8, std::size_t offset, char32_t next, Run run, Cells& cells) {
    char32_t first = 0, last = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        char32_t cp = 0;
        if (!cp437::decodeUtf8(utf8, at, cp)) {
            ++at;
            continue;
        }
        if (start == 0) first = cp;
        last = cp;
        replaced(offset + start, cp, transliterator_.spellingOf(cp));
    }
    if (isIdeograph(first) && !cells.empty() && isAlphanumeric(cells.back().byte)) push(cells, {' ', run});
    for (const char byte : transliterator_.spelledWord(utf8, cyrillic_)) push(cells, {static_cast<std::uint8_t>(byte), run});
    if (isIdeograph(last) && isAlphanumeric(next)) push(cells, {' ', run});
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

void CellWriter::addBlanks(std::size_t count, Run run, Cells& cells) {
    for (std::size_t i = 0; i < count && overflow_ == Overflow::none; ++i) push(cells, {0x20, run});
}

void CellWriter::addTab(std::size_t origin, Run run, Cells& cells) {
    if (overflow_ != Overflow::none) return;
    do push(cells, {0x20, run});
    while ((cells.size() - origin) % TAB_STOP != 0);
}

}  // namespace builder
