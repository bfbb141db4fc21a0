#pragma once
// Standard output on the screen as MS-DOS's console device puts it there on
// an IBM PC: each byte through the BIOS teletype at the cursor of page 0,
// which acts on BEL, BS, LF and CR, keeps each cell's attribute, and blanks
// a line scrolled in with the attribute under the cursor once the cursor is
// at the start of the last row. DOSBox 0.74's console device and teletype
// would blank it in 07h (and act on ANSI escapes), so the teletype is built
// here, as the IBM BIOS builds it, from the BIOS calls beneath it.
#include <cstdint>

namespace console {

void write(std::uint16_t segment, std::uint16_t offset, std::uint16_t count);
void writeByte(std::uint8_t ch);

}  // namespace console
