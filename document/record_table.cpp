#include "document/record_table.hpp"

#include "platform/services.hpp"

RecordTable recordTable;

void resetRecordTable() {
    recordTable.firstRecord = image::firstRecord();
    recordTable.shift = 0;
    while ((static_cast<std::uint32_t>(document.lineCount) >> recordTable.shift) >= RECORD_TABLE_ENTRIES)
        ++recordTable.shift;
    recordTable.known = 1;
    recordTable.offsets[0] = 0;
}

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
        for (std::uint32_t step = 0; step < (1u << recordTable.shift); ++step) p += 1 + *p;
        recordTable.offsets[recordTable.known++] = static_cast<std::uint32_t>(p - first);
    }
    number = static_cast<LineNumber>((entry << recordTable.shift) + 1);
    return first + recordTable.offsets[entry];
}
