#include "core/search/find_commands.hpp"

#include "core/console/cursor.hpp"
#include "core/console/field.hpp"
#include "core/document/image.hpp"
#include "core/screen/operations.hpp"
#include "core/screen/page.hpp"
#include "core/screen/status_line.hpp"
#include "core/search/run_search.hpp"
#include "core/state/search_state.hpp"
#include "core/state/view_state.hpp"

namespace core {

namespace {

constexpr std::uint16_t FIND_PROMPT_LENGTH = 20;
constexpr std::uint8_t FIND_PROMPT[FIND_PROMPT_LENGTH] = {
    ' ', 'F', 'i', 'n', 'd', ':', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

}  // namespace

bool askForPattern() {
    setCursor(STATUS_ROW, 34);
    writeStdout(FIND_PROMPT, FIND_PROMPT_LENGTH);
    restoreCursorShape();
    setCursor(STATUS_ROW, 40);
    bool accepted = readField(findField);
    hideCursor();
    showStatusLine();
    // What was typed stays in the field for a later repeat.
    if (!accepted || findField.length == 0) return false;
    setUpFreshSearch(viewState.topLine);
    return true;
}

void setUpSectionJump(std::uint8_t marker) {
    searchState.sectionJump = true;
    searchState.pattern->buffer[0] = marker;
    searchState.pattern->length = 1;
    // The line after the match on the screen, or after the top line.
    LineNumber start = viewState.topLine + matchMark.matchRow + 1;
    if (start >= document.lineCount) start = 0;
    // Only a section jump that finds nothing reads this back.
    viewState.topLine = start;
    setUpFreshSearch(start);
}

}  // namespace core
