#pragma once
// Characters of the source into cells, for the text and the Markdown formats
// alike: each character its code page 437 glyph, or what it is replaced by,
// with every replacement counted at its place.
//
// The cells are counted as they are made, so that a text too long for any
// document stops being laid out once that is certain, at a bounded cost,
// rather than after all of it is laid out.
#include <cstddef>
#include <string_view>

#include "builder/cells.hpp"
#include "builder/replacement_log.hpp"
#include "builder/source_index.hpp"
#include "builder/transliteration.hpp"

namespace builder {

constexpr std::size_t TAB_STOP = 8;

// Why a text stopped being laid out early.
enum class Overflow {
    none,
    lines,       // more cells that are not blanks than a document's rows hold: more lines than it holds
    characters,  // more cells, blanks and all, than the builder lays out
};

class CellWriter {
public:
    // Rows are at most `rowWidth` columns wide.
    CellWriter(const SourceIndex& source, std::size_t rowWidth);

    // Appends the cells of one character (not a tab or a line end), which
    // stands at byte `offset` of the source. A no-break space is a blank;
    // another control character a "?". Nothing once the text overflows.
    void addCharacter(char32_t cp, std::size_t offset, Run run, Cells& cells);

    // Appends the cells of UTF-8 text (no tabs or line ends) that begins at
    // byte `offset` of the source; a word of another script is spelled whole.
    void addText(std::string_view utf8, std::size_t offset, Run run, Cells& cells);

    // `count` blanks.
    void addBlanks(std::size_t count, Run run, Cells& cells);

    // Blanks up to the next tab stop, counted from cell `origin`.
    void addTab(std::size_t origin, Run run, Cells& cells);

    // Takes the last cell back, as an overstrike does.
    void takeBack(Cells& cells);

    Overflow overflow() const { return overflow_; }
    // Says the text overflows, found another way; nothing is added after it.
    void stop(Overflow why) { overflow_ = why; }
    ReplacementLog& replacements() { return replacements_; }

private:
    void replaced(std::size_t offset, char32_t cp, const Spelled& spelled);
    void addWord(std::string_view utf8, std::size_t offset, char32_t next, Run run, Cells& cells);
    static bool composeWithLast(char32_t mark, Cells& cells);
    void push(Cells& cells, Cell cell);
    void count(const Cell& cell, bool added);

    const SourceIndex& source_;
    Transliterator transliterator_;
    const Cyrillic cyrillic_;  // how the document spells Cyrillic
    ReplacementLog replacements_;
    std::size_t mostFilled_;  // cells that are not blanks: as many as the most rows hold
    std::size_t mostCells_;   // all cells: twice that, room for blanks that break rows
    std::size_t filled_ = 0;
    std::size_t cells_ = 0;
    Overflow overflow_ = Overflow::none;
    // Where the last text ended in full-width punctuation: a blank goes
    // after it when more text follows there, as it would in the same text.
    const Cells* afterStop_ = nullptr;
    std::size_t afterStopSize_ = 0;
};

}  // namespace builder
