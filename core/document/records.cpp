/*
 * Finds a record by stepping over length bytes from the nearest one the record table knows, and
 * expands its content into one shared buffer.
 */
#include "core/document/records.hpp"

#include "core/document/record_table.hpp"
#include "core/pc_codes.hpp"
#include "core/services.hpp"

namespace core {

// The walk starts at the nearest record the table knows.
const std::uint8_t* seekRecord(LineNumber n) {
    LineNumber step = 1;
    const std::uint8_t* p = nearestKnownRecord(n, step);
    // With a table shift of 2, record 7 is reached from record 5 in two steps.
    for (; step < n; ++step) p = nextRecord(p);
    return p;
}

RecordBytes recordBytes(const std::uint8_t* record) {
    return RecordBytes{record[0], record + 1};
}

Expansion expandRecord(const std::uint8_t* content, std::uint16_t length) {
    // Each call overwrites the previous expansion, so use that one first.
    std::uint8_t* out = expansionBuffer();
    std::uint16_t count = 0;
    for (std::uint16_t i = 0; i < length; ++i) {
        if (content[i] == TAB) {
            for (std::uint16_t k = 0; k < layout::TAB_WIDTH; ++k) out[count++] = 0x20;
        } else {
            out[count++] = content[i];
        }
    }
    return Expansion{out, count};
}

std::uint8_t* expansionBuffer() { return psp::bytes() + EXPANSION_BUFFER_OFFSET; }

}  // namespace core
