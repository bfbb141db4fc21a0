#include "core/search/highlight.hpp"

#include "core/document/image.hpp"
#include "core/document/records.hpp"
#include "core/pc_codes.hpp"
#include "core/screen/operations.hpp"
#include "core/services.hpp"
#include "core/state/options.hpp"
#include "core/state/search_state.hpp"

namespace core {

namespace {

constexpr std::uint8_t BRIGHT_FOREGROUND = 0x08;
constexpr std::uint8_t MONO_HIGHLIGHT = 0xF0;

// A toggle code takes no cell on a page drawn into video memory.
bool isToggleCode(std::uint8_t b) {
    return b == document.toggles[2].toggleCode || b == document.toggles[0].toggleCode ||
           b == document.toggles[1].toggleCode;
}

std::uint8_t highlightAttr() {
    if (videoSegment == COLOUR_SEGMENT) {
        return static_cast<std::uint8_t>(document.statusAttr | BRIGHT_FOREGROUND);
    }
    return MONO_HIGHLIGHT;
}

}  // namespace

void computeMatchColumn() {
    int col = matchMark.matchOffset;
    // Offset 0 stands at column 0; the record is read only when bytes precede
    // the match, so an empty document is never read past its end.
    if (col == 0) {
        matchMark.matchColumn = 0;
        return;
    }
    RecordBytes record = recordBytes(seekRecord(searchState.anchorLine + 1));
    for (std::uint16_t i = 0; i < matchMark.matchOffset && i < record.length; ++i) {
        if (record.content[i] == TAB) {
            col += 7;
        } else if (isToggleCode(record.content[i])) {
            col -= 1;
        }
    }
    matchMark.matchColumn = static_cast<std::uint8_t>(col);
}

void paintMatchHighlight() {
    computeMatchColumn();
    if (!matchMark.highlightOn) return;
    const std::uint8_t attr = highlightAttr();
    // Cells run on linearly: past column 79 the next row's column 0 follows.
    // No retrace wait here, and video memory also under standard output.
    const std::uint16_t rowStart = rowOffset(matchMark.matchRow);
    for (std::uint16_t i = 0; i < searchState.pattern->length; ++i) {
        std::uint16_t cell = static_cast<std::uint16_t>(matchMark.matchColumn + i);
        vram::storeByte(videoSegment, static_cast<std::uint16_t>(rowStart + cell * 2 + 1), attr);
    }
}

}  // namespace core
