#pragma once
// The line records: the walk to a record and the plain-text expansion (into
// the PSP's last 128 bytes, layout::EXPANSION_LIMIT).
#include <cstdint>

#include "core/document/image.hpp"

namespace core {

constexpr std::uint16_t EXPANSION_BUFFER_OFFSET = 0x80;  // in the program segment prefix

struct RecordBytes {
    std::uint16_t length;         // L, 0 to 255
    const std::uint8_t* content;  // the first of the L content bytes
};

struct Expansion {
    const std::uint8_t* bytes;  // expansionBuffer
    std::uint16_t length;       // 0 to 128
};

// The location of record n (from 1), which holds line n - 1: its length byte.
const std::uint8_t* seekRecord(LineNumber n);
RecordBytes recordBytes(const std::uint8_t* record);
// The record behind this one: every walk through the records steps with this.
inline const std::uint8_t* nextRecord(const std::uint8_t* record) { return record + 1 + record[0]; }
// Each tab becomes eight blanks; every other byte is copied as it is.
Expansion expandRecord(const std::uint8_t* content, std::uint16_t length);
// The 128 bytes at 80h-FFh of the program segment prefix.
std::uint8_t* expansionBuffer();

}  // namespace core
