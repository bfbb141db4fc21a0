#pragma once
// Text video memory: 32 KB at the display's segment, two bytes a cell.
#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

constexpr std::uint16_t COLOUR_SEGMENT = 0xB800;
constexpr std::uint16_t MONO_SEGMENT = 0xB000;
constexpr std::size_t VIDEO_BYTES = 0x8000;
constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;

struct VideoMemory {
    std::uint16_t segment = COLOUR_SEGMENT;   // where the adapter decodes it
    std::array<std::uint8_t, VIDEO_BYTES> bytes;  // set by clear(), which every machine starts with
    std::uint32_t droppedWrites = 0;          // stores that missed the 32 KB

    // Fills every cell with a blank in 07h, as DOS leaves the screen.
    void clear();
    // `count` cells of (ch, attr) from `offset` on, all of them inside the 32 KB.
    void fill(std::uint16_t offset, std::uint16_t count, std::uint8_t ch, std::uint8_t attr);
    // A store at segment:offset; one outside the 32 KB is dropped and counted.
    void store(std::uint16_t seg, std::uint16_t offset, std::uint8_t value);
    std::uint8_t load(std::uint16_t offset) const;  // offset from the start; 0 past the end
    std::uint8_t charAt(int row, int col) const { return load(cellOffset(row, col)); }
    std::uint8_t attrAt(int row, int col) const { return load(cellOffset(row, col) + 1); }
    void putCell(int row, int col, std::uint8_t ch, std::uint8_t attr);
    static std::uint16_t cellOffset(int row, int col) {
        return static_cast<std::uint16_t>(row * SCREEN_COLS * 2 + col * 2);
    }
};

}  // namespace pc
