#pragma once
// Characters of the source into cells, for the text and the Markdown formats
// alike: each character its code page 437 glyph, or what it is replaced by,
// with every replacement counted at its place.
#include "builder/cells.hpp"
#include "builder/replacement_log.hpp"
#include "builder/transliteration.hpp"

namespace builder {

constexpr std::size_t TAB_STOP = 8;

class CellWriter {
public:
    CellWriter() = default;

    // Appends the cells of one character (not a tab or a line end). A no-break
    // space is a blank; another control character a "?".
    void addCharacter(char32_t cp, const SourcePlace& at, Run run, Cells& cells);

    // Blanks up to the next tab stop, counted from cell `origin`.
    static void addTab(std::size_t origin, Run run, Cells& cells);

    ReplacementLog& replacements() { return replacements_; }

private:
    Transliterator transliterator_;
    ReplacementLog replacements_;
};

}  // namespace builder
