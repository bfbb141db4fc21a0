#pragma once
// Where every few records start, so that a seek walks from the nearest known
// record at or before the one it wants instead of from the first one. The
// table is filled as the viewer first walks past each of its records; a seek
// lands on the very record the walk from the first one would reach.
#include <cstdint>

#include "core/document/image.hpp"

namespace core {

// The build may give a smaller table (the DOS program's segment is tight).
#ifndef SELFDOC_RECORD_TABLE_ENTRIES
#define SELFDOC_RECORD_TABLE_ENTRIES 1024
#endif
constexpr std::uint16_t RECORD_TABLE_ENTRIES = SELFDOC_RECORD_TABLE_ENTRIES;

struct RecordTable {
    const std::uint8_t* firstRecord;  // of the image the table is about
    std::uint16_t shift;              // entry k is record 1 + (k << shift)
    std::uint16_t known;              // entries filled, from entry 0
    std::uint32_t offsets[RECORD_TABLE_ENTRIES];  // from the first record
};

extern RecordTable recordTable;

// How far apart the entries lie for a document of `lineCount` lines: the
// closest spacing at which they all fit.
std::uint16_t recordTableShift(std::uint16_t lineCount);
// Empties the table for the image now loaded (its first record and
// `document.lineCount`), or takes the one offered for that image.
void resetRecordTable();
// A table that a check of the image filled before the run, for the resets
// of the runs to come; null withdraws it. It must outlive them.
void offerRecordTable(const RecordTable* table);
// The nearest record at or before record n (n from 1) that the table knows or
// learns on the way to it, and its number.
const std::uint8_t* nearestKnownRecord(LineNumber n, LineNumber& number);

}  // namespace core
