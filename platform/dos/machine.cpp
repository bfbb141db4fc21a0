// The CGA ports, text video memory, the program segment prefix and the image.
#include <cstdint>

#include "platform/dos/x86_access.hpp"
#include "core/services.hpp"

// Laid down by the linker: the image starts at offset 100h with the entry
// jump and the document header; the records follow the viewer's data.
extern "C" const std::uint8_t _entry[];
extern "C" const std::uint8_t __image_end[];

namespace ports {

std::uint8_t in(std::uint16_t number) { return port::in(number); }
void out(std::uint16_t number, std::uint8_t value) { port::out(number, value); }

}  // namespace ports

namespace vram {

void storeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    far::store(segment, offset, value);
}

// A cell in one store, through FS as far::store does.
void storeCell(std::uint16_t segment, std::uint16_t offset, std::uint8_t ch, std::uint8_t attr) {
    const auto cell = static_cast<std::uint16_t>(ch | (attr << 8));
    asm volatile("movw %0, %%fs\n\tmovw %2, %%fs:(%1)"
                 :
                 : "r"(segment), "r"(std::uint32_t{offset}), "r"(cell)
                 : "memory");
}

void fillCells(std::uint16_t segment, std::uint16_t offset, std::uint16_t count, std::uint8_t ch,
               std::uint8_t attr) {
    for (; count > 0; --count, offset = static_cast<std::uint16_t>(offset + 2))
        storeCell(segment, offset, ch, attr);
}

}  // namespace vram

namespace psp {

// The prefix is offset 0 of the segment. The compiler must not see a null
// pointer here, or it would take every access through it as unreachable.
std::uint8_t* bytes() {
    std::uint8_t* p;
    asm("xorl %0, %0" : "=r"(p));
    return p;
}

}  // namespace psp

namespace image {

const std::uint8_t* header() { return _entry; }
const std::uint8_t* firstRecord() { return __image_end; }

}  // namespace image
