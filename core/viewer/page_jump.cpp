/*
 * Asks for a page number on the status row and moves the view's position to that page's first
 * line. The dispatcher reads the position back after the jump, and the main loop draws from it.
 */
#include "core/viewer/page_jump.hpp"

#include "core/console/cursor.hpp"
#include "core/console/field.hpp"
#include "core/screen/operations.hpp"
#include "core/screen/page.hpp"
#include "core/screen/status_line.hpp"
#include "core/state/view_state.hpp"
#include "core/viewer/dispatch.hpp"

namespace core {

namespace {
constexpr std::uint8_t PAGE_PROMPT[] = {' ', 'P', 'a', 'g', 'e', ':', ' ', ' ', ' ', ' ', ' '};
constexpr std::uint8_t PROMPT_COLUMN = 44;
constexpr std::uint8_t ENTRY_COLUMN = 51;
}  // namespace

void jumpToPage() {
    restoreCursorShape();
    showPagePrompt();
    if (!readField(pageField)) {
        keyWithoutCommand();
        return;
    }
    viewState.position = pageToLine(parsePageNumber());
    showStatusLine();
    hideCursor();
    // The dispatcher cleared this flag before the call; unless it is set again, the new page is
    // not drawn.
    viewState.redrawPending = true;
}

void showPagePrompt() {
    setCursor(STATUS_ROW, PROMPT_COLUMN);
    writeStdout(PAGE_PROMPT, sizeof PAGE_PROMPT);
    setCursor(STATUS_ROW, ENTRY_COLUMN);
}

// An entry accepted without any digit stands for the first page.
std::uint16_t parsePageNumber() {
    if (pageField.length == 0) return 1;
    std::uint16_t number = 0;
    std::uint16_t weight = 1;
    for (int i = pageField.length - 1; i >= 0; --i) {
        // Works from the last digit to the first: 1, 2, 3 sums to 3, 23, 123. The field's three
        // digits keep it within 16 bits.
        number = static_cast<std::uint16_t>(number + (pageField.buffer[i] - '0') * weight);
        weight = static_cast<std::uint16_t>(weight * 10);
    }
    return number;
}

// Only the low 8 bits of page - 1 count, so page 0 is page 256 and 257 is 1.
LineNumber pageToLine(std::uint16_t page) {
    // Page 0 wraps to FFFFh here, and the mask leaves 255. A line past the end makes clampLine
    // keep the top line.
    std::uint16_t d = static_cast<std::uint16_t>(page - 1);
    return clampLine(static_cast<LineNumber>((d & 0xFF) * PAGE_LINES));
}

}  // namespace core
