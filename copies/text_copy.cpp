/*
 * Asks whether to write the document as a text file and, on yes, creates the file, writes the
 * records and closes it. The open file's handle is kept in copyHandle. A failed create is reported
 * on the screen and waits for a key; either way control returns to the viewer with a redraw and a
 * restore requested.
 */
#include "copies/text_copy.hpp"

#include "copies/print.hpp"
#include "document/image.hpp"
#include "platform/services.hpp"
#include "screen/operations.hpp"
#include "viewer/input.hpp"
#include "viewer/view_state.hpp"

std::uint16_t copyHandle = 0;

namespace {

constexpr std::uint16_t COPY_QUESTION_LENGTH = 68;
constexpr std::uint8_t COPY_QUESTION[COPY_QUESTION_LENGTH] = {
    'T', 'h', 'i', 's', ' ', 'w', 'i', 'l', 'l', ' ', '"', 'C', 'l', 'o', 'n', 'e', '"',
    ' ', 'a', ' ', 'T', 'e', 'x', 't', ' ', 'C', 'o', 'p', 'y', ' ', 'o', 'f', ' ', 't',
    'h', 'e', ' ', 'f', 'i', 'l', 'e', '.', ' ', ' ', 'D', 'o', ' ', 'y', 'o', 'u', ' ',
    'w', 'i', 's', 'h', ' ', 't', 'o', ' ', 'c', 'o', 'n', 't', 'i', 'n', 'u', 'e', '?'};

constexpr std::uint16_t CANNOT_CREATE_LENGTH = 14;
constexpr std::uint8_t CANNOT_CREATE[CANNOT_CREATE_LENGTH] = {
    'C', 'a', 'n', 'n', 'o', 't', ' ', 'c', 'r', 'e', 'a', 't', 'e', ' '};

// "Cannot create NAME." at 12,5 with the bell, until the next key.
void tellCreateFailed() {
    // Room for the fixed words, a name that fills its whole field, and the full stop.
    std::uint8_t message[CANNOT_CREATE_LENGTH + layout::CLONE_NAME_SIZE + 1];
    std::uint16_t length = 0;
    for (; length < CANNOT_CREATE_LENGTH; ++length) message[length] = CANNOT_CREATE[length];
    // The size bound ends the loop even when the name field holds no 00h.
    for (std::uint16_t i = 0; i < layout::CLONE_NAME_SIZE && document.cloneFileName[i] != 0; ++i) {
        message[length++] = static_cast<std::uint8_t>(document.cloneFileName[i]);
    }
    message[length++] = '.';
    dos::displayOutput(0x07);
    setCursor(12, 5);
    writeStdout(message, length);
    getKey();
}

}  // namespace

void copyToFile() {
    clearTextRows();
    setCursor(10, 5);
    writeStdout(COPY_QUESTION, COPY_QUESTION_LENGTH);
    if (isYes(getKey())) {
        if (dos::createFile(document.cloneFileName, copyHandle)) {
            viewState.position = 0;
            writeAllRecords(copyHandle);
            // Reached only when the writing went through, since writeAllRecords ends the process
            // after a failed write.
            dos::closeFile(copyHandle);
        } else {
            tellCreateFailed();
        }
    }
    // Set after a no or a failed create too, because the question has already cleared the text
    // rows.
    viewState.redrawPending = true;
    viewState.restorePending = true;
}
