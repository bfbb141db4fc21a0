/*
 * Prints the document after a yes to the printer question, in two ways. From the viewer,
 * printDocument hands the work to writeAllRecords and returns; at start-up, hardCopyAtStart walks
 * the records itself and then ends the process.
 */
#include "core/copies/print.hpp"

#include "core/console/cursor.hpp"
#include "core/console/input.hpp"
#include "core/console/process_end.hpp"
#include "core/copies/write_all_records.hpp"
#include "core/document/image.hpp"
#include "core/document/records.hpp"
#include "core/screen/operations.hpp"
#include "core/services.hpp"
#include "core/state/view_state.hpp"

namespace core {

namespace {

constexpr std::uint16_t PRINTER_QUESTION_LENGTH = 22;
constexpr std::uint8_t PRINTER_QUESTION[PRINTER_QUESTION_LENGTH] = {
    'P', 'r', 'i', 'n', 't', 'e', 'r', ' ', 'r', 'e', 'a',
    'd', 'y', '?', ' ', '<', 'y', '/', 'n', '>', ':', ' '};

constexpr std::uint8_t FORM_FEEDS[2] = {0x0C, 0x0C};

}  // namespace

bool isYes(KeyEvent answer) { return answer.code == 'y' || answer.code == 'Y'; }

void printDocument() {
    clearTextRows();
    setCursor(10, 29);
    writeStdout(PRINTER_QUESTION, PRINTER_QUESTION_LENGTH);
    if (isYes(getKey())) {
        viewState.position = 0;
        writeAllRecords(dos::PRINTER_HANDLE);
    }
    // Set whatever the answer, as the text rows were cleared for the question.
    viewState.restorePending = true;
}

void hardCopyAtStart() {
    // Asked where DOS left the cursor; the screen is not prepared for /h.
    writeStdout(PRINTER_QUESTION, PRINTER_QUESTION_LENGTH);
    restoreCursorShape();
    if (isYes(getKey())) {
        // The records as stored, tabs included, then two form feeds.
        const std::uint8_t* record = seekRecord(1);
        // The count runs from 0 while seekRecord was given 1 for the first record. A document with
        // no lines still sends the form feeds.
        for (LineNumber line = 0; line < document.lineCount; ++line) {
            RecordBytes bytes = recordBytes(record);
            if (!writeRecordLine(dos::PRINTER_HANDLE, bytes.content, bytes.length)) {
                endAfterWriteError();
            }
            record = nextRecord(record);
        }
        std::uint16_t written = 0;
        // A write can succeed and yet take fewer bytes than asked, so the count is checked as
        // well.
        if (!dos::writeHandle(dos::PRINTER_HANDLE, FORM_FEEDS, sizeof FORM_FEEDS, written) ||
            written != sizeof FORM_FEEDS) {
            endAfterWriteError();
        }
    }
    // A no comes here too and, like a finished printout, ends with return code 0.
    endProcess();
}

}  // namespace core
