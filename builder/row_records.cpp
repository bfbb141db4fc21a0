/*
 * Flattens a row into record bytes, writing toggle codes where the colour run changes and the
 * marks after the text.
 */
#include "builder/row_records.hpp"

namespace builder {

documentfile::Record recordOf(const Row& row, const std::uint8_t (&toggleCodes)[3]) {
    documentfile::Record record;
    record.reserve(row.cells.size() + 8);
    Run current = Run::body;
    // Run value 1 picks toggleCodes[0]. The body has no code, so every call is guarded by a check
    // against Run::body.
    const auto toggle = [&](Run run) { record.push_back(toggleCodes[static_cast<int>(run) - 1]); };
    for (const Cell& cell : row.cells) {
        if (cell.run != current) {
            // Runs do not nest: closing one always returns to the body's colour.
            if (current != Run::body) toggle(current);
            if (cell.run != Run::body) toggle(cell.run);
            current = cell.run;
        }
        record.push_back(cell.byte);
    }
    if (current != Run::body) toggle(current);
    if (row.marks & F2_MARK) record.push_back(layout::F2_MARK);
    if (row.marks & F3_MARK) record.push_back(layout::F3_MARK);
    return record;
}

}  // namespace builder
