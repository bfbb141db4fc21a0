/*
 * Sorts a key event into three outcomes: a search for the dispatcher to run, a command already
 * dealt with here, or an event handed back unchanged. Searches are only prepared here: the pattern
 * and the bounds go into the shared search state, which runSearch reads later. In pause mode no
 * key is taken as a command.
 */
#include "search/command_keys.hpp"

#include "copies/print.hpp"
#include "copies/text_copy.hpp"
#include "document/image.hpp"
#include "screen/help.hpp"
#include "screen/operations.hpp"
#include "screen/page.hpp"
#include "screen/status_line.hpp"
#include "search/run_search.hpp"
#include "search/search_state.hpp"
#include "viewer/cursor.hpp"
#include "viewer/field.hpp"
#include "viewer/options.hpp"
#include "viewer/pc_codes.hpp"
#include "viewer/view_state.hpp"

namespace {

constexpr std::uint16_t FIND_PROMPT_LENGTH = 20;
constexpr std::uint8_t FIND_PROMPT[FIND_PROMPT_LENGTH] = {
    ' ', 'F', 'i', 'n', 'd', ':', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

constexpr std::uint8_t REGISTRATION_MARKER = 0x00;  // F2
constexpr std::uint8_t VENDOR_MARKER = 0xFF;        // F3

constexpr CommandOutcome searchRequest(KeyEvent event) { return {true, event}; }
// The extended event with code 0 names no command: the command is done.
constexpr CommandOutcome commandDone() { return {false, {true, 0}}; }
constexpr CommandOutcome passOn(KeyEvent event) { return {false, event}; }

CommandOutcome find(KeyEvent event) {
    // The 20 bytes of the prompt cover columns 34 to 53; the first six, up to the colon, end at
    // column 39, so typing starts at 40.
    setCursor(STATUS_ROW, 34);
    writeStdout(FIND_PROMPT, FIND_PROMPT_LENGTH);
    restoreCursorShape();
    setCursor(STATUS_ROW, 40);
    bool accepted = readField(findField);
    hideCursor();
    showStatusLine();
    // What was typed stays in the field for a later repeat.
    if (!accepted || findField.length == 0) return commandDone();
    setUpFreshSearch(viewState.topLine);
    return searchRequest(event);
}

CommandOutcome sectionJump(KeyEvent event, std::uint8_t marker) {
    searchState.sectionJump = true;
    // The pattern is the find field itself, so the marker replaces what was typed there, and a
    // later repeat looks for the marker again.
    searchState.pattern->buffer[0] = marker;
    searchState.pattern->length = 1;
    // The line after the match on the screen, or after the top line.
    LineNumber start = viewState.topLine + matchMark.matchRow + 1;
    if (start >= document.lineCount) start = 0;
    // Only a section jump that finds nothing reads this back.
    viewState.topLine = start;
    setUpFreshSearch(start);
    return searchRequest(event);
}

CommandOutcome ordinaryKey(KeyEvent event) {
    switch (event.code) {
        case 'F':
        case 'f':
            return find(event);
        case 'R':
        case 'r':
            // A repeat needs no set-up: runSearch goes on after anchorLine, which a match has left
            // on its own line.
            return searchRequest(event);
        default:
            return passOn(event);
    }
}

CommandOutcome extendedKey(KeyEvent event) {
    switch (event.code) {
        case KEY_F7:
            return find(event);
        case KEY_F8:
            return searchRequest(event);
        case KEY_F2:
            return sectionJump(event, REGISTRATION_MARKER);
        case KEY_F3:
            return sectionJump(event, VENDOR_MARKER);
        case KEY_F1:
            showHelp();
            return commandDone();
        case KEY_ALT_F:
            copyToFile();
            return commandDone();
        case KEY_ALT_H:
            printDocument();
            return commandDone();
        default:
            return passOn(event);
    }
}

}  // namespace

CommandOutcome handleCommandKey(KeyEvent event) {
    if (options.pauseMode) return passOn(event);
    // An extended code can have the same number as a character, so the flag must choose the table
    // before the code is looked at.
    return event.extended ? extendedKey(event) : ordinaryKey(event);
}
