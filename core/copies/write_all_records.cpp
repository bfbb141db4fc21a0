#include "core/copies/write_all_records.hpp"

#include "core/console/process_end.hpp"
#include "core/document/image.hpp"
#include "core/document/records.hpp"
#include "core/screen/operations.hpp"
#include "core/services.hpp"
#include "core/state/view_state.hpp"

namespace core {

namespace {

constexpr std::uint16_t WRITE_ERROR_LENGTH = 18;
constexpr std::uint8_t WRITE_ERROR_TEXT[WRITE_ERROR_LENGTH] = {
    'D', 'O', 'S', ' ', 'W', 'r', 'i', 't', 'e', ' ', 'E', 'r', 'r', 'o', 'r', '.', 0x0D, 0x0A};

constexpr std::uint8_t CR_LF[2] = {0x0D, 0x0A};

// A write that stores fewer bytes than asked, as on a full disk, has failed
// too: a copy cut short must not pass for a whole one.
bool writeWhole(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
    std::uint16_t written = 0;
    return dos::writeHandle(handle, bytes, count, written) && written == count;
}

}  // namespace

[[noreturn]] void endAfterWriteError() {
    writeStdout(WRITE_ERROR_TEXT, WRITE_ERROR_LENGTH);
    endProcess(WRITE_ERROR_RETURN_CODE);
}

bool writeRecordLine(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
    return writeWhole(handle, bytes, count) && writeWhole(handle, CR_LF, sizeof CR_LF);
}

void writeAllRecords(std::uint16_t handle) {
    // Records are read one after the other; position counts them.
    const std::uint8_t* record = seekRecord(viewState.position + 1);
    while (viewState.position < document.lineCount) {
        RecordBytes bytes = recordBytes(record);
        Expansion text = expandRecord(bytes.content, bytes.length);
        if (!writeRecordLine(handle, text.bytes, text.length)) endAfterWriteError();
        record = nextRecord(record);
        ++viewState.position;
    }
}

}  // namespace core
