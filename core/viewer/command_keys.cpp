/*
 * Sorts one key event into a search request, a finished command or an event passed on. Find and
 * the section jumps do their preparation here, but the search itself runs in the dispatcher; help,
 * copy and print run here before the neutral event goes back.
 */
#include "core/viewer/command_keys.hpp"

#include "core/copies/print.hpp"
#include "core/copies/text_copy.hpp"
#include "core/pc_codes.hpp"
#include "core/screen/help.hpp"
#include "core/search/find_commands.hpp"
#include "core/state/options.hpp"

namespace core {

namespace {

constexpr CommandOutcome searchRequest(KeyEvent event) { return {true, event}; }
// The extended event with code 0 names no command: the command is done.
constexpr CommandOutcome commandDone() { return {false, {true, 0}}; }
constexpr CommandOutcome passOn(KeyEvent event) { return {false, event}; }

// Without a pattern from the prompt no search is requested: the neutral event makes the dispatcher
// reset the match mark and keep the top line.
CommandOutcome find(KeyEvent event) { return askForPattern() ? searchRequest(event) : commandDone(); }

CommandOutcome sectionJump(KeyEvent event, std::uint8_t marker) {
    setUpSectionJump(marker);
    return searchRequest(event);
}

CommandOutcome ordinaryKey(KeyEvent event) {
    switch (event.code) {
        case 'F':
        case 'f':
            return find(event);
        case 'R':
        case 'r':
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
    // Pause mode has no commands: F or F1 then reaches the dispatcher, which turns the page for it
    // as for other keys except Esc.
    if (options.pauseMode) return passOn(event);
    // An extended code can equal a letter's code, so the flag has to choose the table first.
    return event.extended ? extendedKey(event) : ordinaryKey(event);
}

}  // namespace core
