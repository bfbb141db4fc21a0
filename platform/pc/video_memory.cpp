#include "platform/pc/video_memory.hpp"

#include <cstring>

#include "platform/pc/machine.hpp"
#include "core/services.hpp"

namespace pc {

void VideoMemory::clear() { fill(0, VIDEO_BYTES / 2, 0x20, 0x07); }

void VideoMemory::fill(std::uint16_t offset, std::uint16_t count, std::uint8_t ch, std::uint8_t attr) {
    // Thirty-two cells a copy, then four, then one. The cell's two bytes read
    // as one 16-bit value and repeated make a run in memory order on any host.
    const std::uint8_t one[2] = {ch, attr};
    std::uint16_t cellValue;
    std::memcpy(&cellValue, one, sizeof one);
    const std::uint64_t four = std::uint64_t{cellValue} * 0x0001000100010001u;
    std::uint8_t block[64];
    for (std::size_t at = 0; at < sizeof block; at += sizeof four) std::memcpy(block + at, &four, sizeof four);
    std::uint8_t* cell = &bytes[offset];
    for (; count >= 32; count -= 32, cell += sizeof block) std::memcpy(cell, block, sizeof block);
    for (; count >= 4; count -= 4, cell += sizeof four) std::memcpy(cell, &four, sizeof four);
    for (; count > 0; --count, cell += sizeof one) std::memcpy(cell, one, sizeof one);
}

void VideoMemory::store(std::uint16_t seg, std::uint16_t offset, std::uint8_t value) {
    // Real-mode addressing: B800h:0100h and B810h:0000h are the same byte.
    const long linear = static_cast<long>(seg) * 16 + offset;
    const long index = linear - static_cast<long>(segment) * 16;
    if (index < 0 || index >= static_cast<long>(VIDEO_BYTES)) {
        ++droppedWrites;
        return;
    }
    bytes[static_cast<std::size_t>(index)] = value;
}

std::uint8_t VideoMemory::load(std::uint16_t offset) const {
    return offset < VIDEO_BYTES ? bytes[offset] : 0;
}

void VideoMemory::putCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    const int offset = row * SCREEN_COLS * 2 + col * 2;
    if (offset < 0 || offset + 1 >= static_cast<int>(VIDEO_BYTES)) {
        ++droppedWrites;
        return;
    }
    bytes[static_cast<std::size_t>(offset)] = ch;
    bytes[static_cast<std::size_t>(offset) + 1] = attr;
}

}  // namespace pc

namespace vram {

void storeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    pc::current().video.store(segment, offset, value);
}

namespace {

// Anywhere else each byte is placed (or dropped) by itself.
[[gnu::noinline]] void storeCellBytes(std::uint16_t segment, std::uint16_t offset, std::uint8_t ch,
                                      std::uint8_t attr) {
    pc::VideoMemory& video = pc::current().video;
    video.store(segment, offset, ch);
    video.store(segment, static_cast<std::uint16_t>(offset + 1), attr);
}

}  // namespace

void storeCell(std::uint16_t segment, std::uint16_t offset, std::uint8_t ch, std::uint8_t attr) {
    // A page is drawn a cell at a time at the display's own segment: there
    // one check keeps both bytes inside the 32 KB.
    if (segment != pc::detail::runningSegment || offset >= pc::VIDEO_BYTES - 1) [[unlikely]] {
        storeCellBytes(segment, offset, ch, attr);
        return;
    }
    std::uint8_t* const cell = &pc::detail::runningMachine->video.bytes[offset];
    cell[0] = ch;
    cell[1] = attr;
}

// Kept a call: inlined for the page's tabs, it would cost the viewer program
// 160 bytes of code, more than it has room for below 64 KB.
[[gnu::noinline]] void fillCells(std::uint16_t segment, std::uint16_t offset, std::uint16_t count, std::uint8_t ch,
                                 std::uint8_t attr) {
    pc::VideoMemory& video = pc::current().video;
    if (segment != video.segment || offset + 2ul * count > pc::VIDEO_BYTES) [[unlikely]] {
        for (; count > 0; --count, offset = static_cast<std::uint16_t>(offset + 2))
            storeCellBytes(segment, offset, ch, attr);
        return;
    }
    video.fill(offset, count, ch, attr);
}

// Sixteen bytes at once: GCC and Clang make these the machine's vector
// instructions where it has them (SSE2 on x86-64), plain bytes elsewhere.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

void storeCells(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* chars, std::uint16_t count,
                std::uint8_t attr) {
    if (segment != pc::detail::runningSegment || offset + 2ul * count > pc::VIDEO_BYTES) [[unlikely]] {
        for (; count > 0; --count, ++chars, offset = static_cast<std::uint16_t>(offset + 2))
            storeCellBytes(segment, offset, *chars, attr);
        return;
    }
    std::uint8_t* cell = &pc::detail::runningMachine->video.bytes[offset];
    // Sixteen characters and the attribute interleaved make sixteen cells.
    const Bytes16 attrs = Bytes16{} + attr;
    for (; count >= 16; count -= 16, chars += 16, cell += 32) {
        Bytes16 c;
        std::memcpy(&c, chars, sizeof c);
        const Bytes16 low = __builtin_shufflevector(c, attrs, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
        const Bytes16 high =
            __builtin_shufflevector(c, attrs, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
        std::memcpy(cell, &low, sizeof low);
        std::memcpy(cell + 16, &high, sizeof high);
    }
    for (; count > 0; --count, cell += 2) {
        cell[0] = *chars++;
        cell[1] = attr;
    }
}

}  // namespace vram
