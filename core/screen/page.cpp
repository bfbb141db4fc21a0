#include "core/screen/page.hpp"

#include "core/document/image.hpp"
#include "core/document/records.hpp"
#include "core/pc_codes.hpp"
#include "core/screen/operations.hpp"
#include "core/screen/status_line.hpp"
#include "core/services.hpp"
#include "core/state/options.hpp"
#include "core/state/search_state.hpp"
#include "core/state/view_state.hpp"

namespace core {

namespace {

constexpr std::uint8_t LINE_END[2] = {0x0D, 0x0A};
constexpr std::uint16_t FULL_ROW = SCREEN_COLS;

// A full page, or what is left of the document from `position`.
LineNumber pageLength() {
    LineNumber count = document.lineCount;
    if (viewState.position + PAGE_LINES <= count) return PAGE_LINES;
    return count - viewState.position;
}

// How the bytes of a page's records are drawn, read once a page: to the
// compiler any store into video memory might change the globals this comes
// from, and it would read them again for every cell.
struct Pen {
    std::uint8_t roleOf[256];  // PLAIN, TAB_ROLE, or the pair (1 to 3) whose toggle code it is
    std::uint8_t toggleAttr[layout::TOGGLE_COUNT + 1];
    std::uint8_t normalAttr;
    std::uint16_t segment;
    bool waitRetrace;
};

constexpr std::uint8_t PLAIN = 0;
constexpr std::uint8_t TAB_ROLE = 0xFF;
constexpr std::uint16_t TAB_CELLS = 8;

// Pair 1 is tested before 2 and 2 before 3, so a code shared by two pairs
// belongs to the earlier one; a tab is a tab whatever the pairs say.
Pen pagePen() {
    Pen pen{};  // every byte PLAIN
    for (int pair = layout::TOGGLE_COUNT; pair >= 1; --pair) {
        const AttrToggle& toggle = document.toggles[pair - 1];
        pen.roleOf[toggle.toggleCode] = static_cast<std::uint8_t>(pair);
        pen.toggleAttr[pair] = toggle.toggleAttr;
    }
    pen.roleOf[TAB] = TAB_ROLE;
    pen.normalAttr = document.normalAttr;
    pen.segment = videoSegment;
    pen.waitRetrace = options.waitRetrace;
    return pen;
}

// A tab's blanks, or the attribute that a toggle code switches to.
[[gnu::always_inline]] inline void drawMarkup(const Pen& pen, std::uint8_t role, std::uint16_t& offset,
                                              std::uint8_t& attr) {
    if (role == TAB_ROLE) {
        vram::fillCells(pen.segment, offset, TAB_CELLS, 0x20, attr);
        offset += 2 * TAB_CELLS;
    } else {
        attr = attr == pen.toggleAttr[role] ? pen.normalAttr : pen.toggleAttr[role];
    }
}

#if SELFDOC_CELL_RUNS
// Without the /c wait a run of plain bytes goes to video memory in one store.
void drawPlainRun(const Pen& pen, const std::uint8_t* run, std::uint16_t count, std::uint16_t offset,
                  std::uint8_t attr) {
    if (!pen.waitRetrace) {
        vram::storeCells(pen.segment, offset, run, count, attr);
        return;
    }
    for (; count > 0; --count, ++run, offset = static_cast<std::uint16_t>(offset + 2)) {
        waitForRetrace();
        vram::storeCell(pen.segment, offset, *run, attr);
    }
}

std::uint8_t drawRecordCells(const Pen& pen, const std::uint8_t* record, std::uint16_t offset,
                             std::uint8_t attr) {
    RecordBytes r = recordBytes(record);
    // Counted up to 0 from the record's end.
    const std::uint8_t* const end = r.content + r.length;
    for (std::intptr_t i = -std::intptr_t{r.length}; i != 0;) {
        const std::intptr_t run = i;
        while (i != 0 && pen.roleOf[end[i]] == PLAIN) ++i;
        if (i != run) {
            const auto count = static_cast<std::uint16_t>(i - run);
            drawPlainRun(pen, end + run, count, offset, attr);
            offset = static_cast<std::uint16_t>(offset + 2 * count);
            if (i == 0) break;
        }
        drawMarkup(pen, pen.roleOf[end[i++]], offset, attr);
    }
    return attr;
}
#else
std::uint8_t drawRecordCells(const Pen& pen, const std::uint8_t* record, std::uint16_t offset,
                             std::uint8_t attr) {
    RecordBytes r = recordBytes(record);
    // Counted up to 0 from the record's end: the step itself ends the loop,
    // one compare a cell less.
    const std::uint8_t* const end = r.content + r.length;
    for (std::intptr_t i = -std::intptr_t{r.length}; i != 0; ++i) {
        const std::uint8_t b = end[i];
        const std::uint8_t role = pen.roleOf[b];
        if (role == PLAIN) {
            if (pen.waitRetrace) waitForRetrace();
            vram::storeCell(pen.segment, offset, b, attr);
            offset += 2;
        } else {
            drawMarkup(pen, role, offset, attr);
        }
    }
    return attr;
}
#endif

}  // namespace

void drawPageDirect() {
    clearTextRows();
    const std::uint8_t* record = seekRecord(viewState.position + 1);
    const Pen pen = pagePen();
    std::uint8_t attr = screenAttr;
    LineNumber shown = pageLength();
    for (LineNumber k = 0; k < shown; ++k) {
        attr = drawRecordCells(pen, record, static_cast<std::uint16_t>(k * ROW_BYTES), attr);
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

}  // namespace core
