#pragma once
// Characters of the source into cells, for the text and the Markdown formats
// alike: each character its code page 437 glyph, or what it is replaced by,
// with every replacement counted at its place.
#include <string_view>

#include "builder/cells.hpp"
#include "builder/replacement_log.hpp"
#include "builder/source_index.hpp"
#include "builder/transliteration.hpp"

namespace builder {

constexpr std::size_t TAB_STOP = 8;

class CellWriter {
public:
    explicit CellWriter(const SourceIndex& source) : source_(source) {}

    // Appends the cells of one character (not a tab or a line end), which
    // stands at byte `offset` of the source. A no-break space is a blank;
    // another control character a "?".
    void addCharacter(char32_t cp, std::size_t offset, Run run, Cells& cells);

    // Appends the cells of UTF-8 text (no tabs or line ends) that begins at
    // byte `offset` of the source; a word of another script is spelled whole.
    void addText(std::string_view utf8, std::size_t offset, Run run, Cells& cells);

    // Blanks up to the next tab stop, counted from cell `origin`.
    static void addTab(std::size_t origin, Run run, Cells& cells);

    ReplacementLog& replacements() { return replacements_; }

private:
    void replaced(std::size_t offset, char32_t cp, const Spelled& spelled);
    void addWord(std::string_view utf8, std::size_t offset, char32_t next, Run run, Cells& cells);
    static bool composeWithLast(char32_t mark, Cells& cells);

    const SourceIndex& source_;
    Transliterator transliterator_;
    ReplacementLog replacements_;
};

}  // namespace builder
