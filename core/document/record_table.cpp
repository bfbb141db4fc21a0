#include "core/document/record_table.hpp"

#include "core/document/records.hpp"
#include "core/services.hpp"

namespace core {

RecordTable recordTable;

namespace {
const RecordTable* offeredTable = nullptr;
}  // namespace

std::uint16_t recordTableShift(std::uint16_t lineCount) {
    std::uint16_t shift = 0;
    while ((static_cast<std::uint32_t>(lineCount) >> shift) >= RECORD_TABLE_ENTRIES) ++shift;
    return shift;
}

void resetRecordTable() {
    const std::uint16_t shift = recordTableShift(document.lineCount);
    if (offeredTable != nullptr && offeredTable->firstRecord == image::firstRecord() &&
        offeredTable->shift == shift) {
        recordTable = *offeredTable;
        return;
    }
    recordTable.firstRecord = image::firstRecord();
    recordTable.shift = shift;
    recordTable.known = 1;
    recordTable.offsets[0] = 0;
}

void offerRecordTable(const RecordTable* table) { offeredTable = table; }

const std::uint8_t* nearestKnownRecord(LineNumber n, LineNumber& number) {
    // A table begun for another image (a caller that did not reset) starts over.
    if (recordTable.firstRecord != image::firstRecord()) resetRecordTable();
    const std::uint8_t* first = recordTable.firstRecord;
    const std::uint32_t wanted = n > 1 ? static_cast<std::uint32_t>(n - 1) >> recordTable.shift : 0;
    const std::uint32_t entry = wanted < RECORD_TABLE_ENTRIES ? wanted : RECORD_TABLE_ENTRIES - 1;
    // Entries not yet known are learnt by walking from the last known one:
    // only records on the way to record n are read, as the walk from the
    // first record would read them.
    while (recordTable.known <= entry) {
        const std::uint8_t* p = first + recordTable.offsets[recordTable.known - 1];
        for (std::uint32_t step = 0; step < (1u << recordTable.shift); ++step) p = nextRecord(p);
        recordTable.offsets[recordTable.known++] = static_cast<std::uint32_t>(p - first);
    }
    number = static_cast<LineNumber>((entry << recordTable.shift) + 1);
    return first + recordTable.offsets[entry];
}

}  // namespace core
