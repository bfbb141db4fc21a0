/*
 * Writes the document to a new text file after a yes, without replacing a file that is there.
 * copyToFile asks and requests the repaint, makeCopy runs the copy, and createCopyFile searches
 * for a free name and leaves the open handle in copyHandle. The number and the error it hands back
 * decide which notice, if any, the user sees.
 */
#include "core/copies/text_copy.hpp"

#include "core/console/input.hpp"
#include "core/console/process_end.hpp"
#include "core/copies/copy_name.hpp"
#include "core/copies/copy_notice.hpp"
#include "core/copies/print.hpp"
#include "core/copies/write_all_records.hpp"
#include "core/document/image.hpp"
#include "core/document/image_layout.hpp"
#include "core/plain_file_name.hpp"
#include "core/screen/operations.hpp"
#include "core/services.hpp"
#include "core/state/view_state.hpp"

namespace core {

// Start values: resetViewer.
std::uint16_t copyHandle;  // COPY_HANDLE_AT_START

namespace {

constexpr std::uint16_t COPY_QUESTION_LENGTH = 68;
constexpr std::uint8_t COPY_QUESTION[COPY_QUESTION_LENGTH] = {
    'T', 'h', 'i', 's', ' ', 'w', 'i', 'l', 'l', ' ', '"', 'C', 'l', 'o', 'n', 'e', '"',
    ' ', 'a', ' ', 'T', 'e', 'x', 't', ' ', 'C', 'o', 'p', 'y', ' ', 'o', 'f', ' ', 't',
    'h', 'e', ' ', 'f', 'i', 'l', 'e', '.', ' ', ' ', 'D', 'o', ' ', 'y', 'o', 'u', ' ',
    'w', 'i', 's', 'h', ' ', 't', 'o', ' ', 'c', 'o', 'n', 't', 'i', 'n', 'u', 'e', '?'};

// The header's name, unless it is not plain (then no file is made), or
// the first of its copy names that no file has; false with the error that
// stopped the search otherwise.
bool createCopyFile(CopyName& name, std::uint16_t& number, std::uint16_t& error) {
    // Set beforehand for a name that is not plain: no DOS call is made then, and the notice still
    // has a reason to give, "permission denied".
    error = dos::ACCESS_DENIED;
    const char* header = document.cloneFileName;
    std::size_t length = 0;
    while (length < layout::COPY_NAME_SIZE - 1 && header[length] != '\0') ++length;
    if (!isPlainFileName(header, length)) return false;
    // With README.TXT and README.1 both taken, number 0 and 1 fail and the copy goes to README.2
    // with number 2.
    for (number = 0; number <= LAST_COPY_NUMBER; ++number) {
        name = copyName(header, number);
        if (dos::createNewFile(name.text, copyHandle, error)) return true;
        // Only a taken name is worth another try; any other error ends the search and is the one
        // reported.
        if (error != dos::FILE_EXISTS) return false;
    }
    // All names up to 999 were taken, so the error is still FILE_EXISTS, which the notice words as
    // "every name taken".
    return false;
}

void makeCopy() {
    CopyName name{};
    std::uint16_t number = 0;
    std::uint16_t error = 0;
    if (!createCopyFile(name, number, error)) {
        // The viewer goes on after the notice, so the failure is kept here for the return code at
        // its end.
        exitReturnCode = COPY_FAILED_RETURN_CODE;
        tellCreateFailed(document.cloneFileName, error);
        return;
    }
    viewState.position = 0;
    writeAllRecords(copyHandle);
    dos::closeFile(copyHandle);
    if (number > 0) tellCopyElsewhere(document.cloneFileName, name);
}

}  // namespace

void copyToFile() {
    clearTextRows();
    setCursor(10, 5);
    writeStdout(COPY_QUESTION, COPY_QUESTION_LENGTH);
    if (isYes(getKey())) makeCopy();
    viewState.redrawPending = true;
    viewState.restorePending = true;
}

}  // namespace core
