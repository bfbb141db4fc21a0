#include "screen/page.hpp"

#include "document/image.hpp"
#include "document/records.hpp"
#include "platform/services.hpp"
#include "screen/operations.hpp"
#include "screen/status_line.hpp"
#include "search/search_state.hpp"
#include "viewer/options.hpp"
#include "viewer/pc_codes.hpp"
#include "viewer/view_state.hpp"

namespace {

constexpr std::uint8_t LINE_END[2] = {0x0D, 0x0A};
constexpr std::uint16_t FULL_ROW = SCREEN_COLS;

// A full page, or what is left of the document from `position`.
LineNumber pageLength() {
    LineNumber count = document.lineCount;
    if (viewState.position + PAGE_LINES <= count) return PAGE_LINES;
    return count - viewState.position;
}

// Pair 1 is tested before 2 and 2 before 3, so a code shared by two pairs
// belongs to the earlier one.
bool toggleRun(std::uint8_t b, std::uint8_t& attr) {
    for (const AttrToggle& pair : document.toggles) {
        if (b != pair.toggleCode) continue;
        attr = attr == pair.toggleAttr ? document.normalAttr : pair.toggleAttr;
        return true;
    }
    return false;
}

}  // namespace

std::uint8_t drawRecordCells(const std::uint8_t* record, std::uint16_t offset, std::uint8_t attr) {
    RecordBytes r = recordBytes(record);
    for (std::uint16_t i = 0; i < r.length; ++i) {
        std::uint8_t b = r.content[i];
        if (b == TAB) {
            for (int k = 0; k < 8; ++k, offset += 2) vram::storeCell(videoSegment, offset, 0x20, attr);
            continue;
        }
        if (toggleRun(b, attr)) continue;
        if (options.waitRetrace) waitForRetrace();
        vram::storeCell(videoSegment, offset, b, attr);
        offset += 2;
    }
    return attr;
}

void drawPageDirect() {
    clearTextRows();
    const std::uint8_t* record = seekRecord(viewState.position + 1);
    std::uint8_t attr = screenAttr;
    LineNumber shown = pageLength();
    for (LineNumber k = 0; k < shown; ++k) {
        attr = drawRecordCells(record, static_cast<std::uint16_t>(k * ROW_BYTES), attr);
        record = nextRecord(record);
        ++viewState.position;
    }
}

void drawPageStdout() {
    clearTextRows();
    showStatusLine();
    setCursor(0, 0);
    LineNumber shown = pageLength();
    const std::uint8_t* record = seekRecord(viewState.position + 1);
    for (LineNumber k = 0; k < shown; ++k) {
        RecordBytes r = recordBytes(record);
        if (r.length == 0) {
            writeStdout(LINE_END, 2);
        } else {
            Expansion e = expandRecord(r.content, r.length);
            writeStdout(e.bytes, e.length);
            // The stored length decides: a record of 80 bytes or more is taken
            // to have filled its row, so the console is already on the next one.
            if (r.length < FULL_ROW) writeStdout(LINE_END, 2);
        }
        record = nextRecord(record);
        ++viewState.position;
    }
    setCursor(matchMark.matchRow, matchMark.matchOffset);
}
