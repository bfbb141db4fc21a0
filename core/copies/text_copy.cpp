#include "core/copies/text_copy.hpp"

#include "core/console/input.hpp"
#include "core/copies/print.hpp"
#include "core/copies/write_all_records.hpp"
#include "core/document/image.hpp"
#include "core/screen/operations.hpp"
#include "core/services.hpp"
#include "core/state/view_state.hpp"

// Start values: resetViewer.
std::uint16_t copyHandle;  // COPY_HANDLE_AT_START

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

// Why DOS refused the create, in the words a user knows; 00h ends each.
struct CreateReason {
    std::uint16_t error;
    char text[20];
};
constexpr CreateReason CREATE_REASONS[] = {
    {dos::FILE_NOT_FOUND, "file not found"},   {dos::PATH_NOT_FOUND, "path not found"},
    {dos::TOO_MANY_OPEN_FILES, "too many open files"},
    {dos::ACCESS_DENIED, "permission denied"}, {dos::WRITE_PROTECTED, "read-only disk"},
    {dos::DISK_FULL, "disk full"},
};
constexpr std::uint16_t LONGEST_REASON = sizeof CreateReason::text - 1;

const char* createReason(std::uint16_t error) {
    for (const CreateReason& reason : CREATE_REASONS)
        if (reason.error == error) return reason.text;
    return nullptr;
}

// "Cannot create NAME: REASON." at 12,5 with the bell, until the next key;
// "Cannot create NAME." for a cause without words. At its longest the line
// is 46 characters and ends at column 50, well inside the row.
void tellCreateFailed(std::uint16_t error) {
    std::uint8_t message[CANNOT_CREATE_LENGTH + layout::CLONE_NAME_SIZE + 2 + LONGEST_REASON + 1];
    std::uint16_t length = 0;
    for (; length < CANNOT_CREATE_LENGTH; ++length) message[length] = CANNOT_CREATE[length];
    for (std::uint16_t i = 0; i < layout::CLONE_NAME_SIZE && document.cloneFileName[i] != 0; ++i) {
        message[length++] = static_cast<std::uint8_t>(document.cloneFileName[i]);
    }
    if (const char* reason = createReason(error)) {
        message[length++] = ':';
        message[length++] = ' ';
        for (std::uint16_t i = 0; reason[i] != 0; ++i) message[length++] = static_cast<std::uint8_t>(reason[i]);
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
        std::uint16_t error = 0;
        if (dos::createFile(document.cloneFileName, copyHandle, error)) {
            viewState.position = 0;
            writeAllRecords(copyHandle);
            dos::closeFile(copyHandle);
        } else {
            tellCreateFailed(error);
        }
    }
    viewState.redrawPending = true;
    viewState.restorePending = true;
}
