#pragma once
// The CGA status port 3DAh (vertical retrace on the host's clock) and the
// mode control port 3D8h (its blink bit decides what attribute bit 7 means).
// Only a CGA has the mode port: an EGA or VGA keeps its blink bit in the
// attribute controller, an MDA its mode register at 3B8h, and both leave a
// write to 3D8h unheard.
#include <cstdint>

namespace pc {

constexpr std::uint64_t FRAME_MICROS = 16667;   // 60 frames a second
constexpr std::uint64_t RETRACE_MICROS = 1400;  // the retrace at the start of each frame
constexpr std::uint8_t MODE_AFTER_DOS = 0x29;   // 80 x 25 text, video on, blinking

struct CgaPorts {
    bool modePort = true;  // the adapter is a CGA and decodes 3D8h
    std::uint8_t mode = MODE_AFTER_DOS;
    std::uint32_t statusReads = 0;  // reads of 3DAh
    std::uint32_t retraceSleeps = 0;  // of them, the reads that had to wait for a retrace

    bool blink() const { return (mode & 0x20) != 0; }
};

}  // namespace pc
