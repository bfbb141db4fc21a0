#pragma once
// The PC's codes as the viewer reads and writes them: the control characters
// of keys and of the document's bytes, the scan codes of its extended keys,
// and the shape of the text screen in video memory.
#include <cstdint>

namespace core {

// Ordinary keys and control characters.
constexpr std::uint8_t BACKSPACE = 0x08;
constexpr std::uint8_t TAB = 0x09;
constexpr std::uint8_t ENTER = 0x0D;
constexpr std::uint8_t ESC = 0x1B;

// Scan codes of the extended keys (00h, code).
constexpr std::uint8_t KEY_ALT_F = 0x21;
constexpr std::uint8_t KEY_ALT_H = 0x23;
constexpr std::uint8_t KEY_F1 = 0x3B;
constexpr std::uint8_t KEY_F2 = 0x3C;
constexpr std::uint8_t KEY_F3 = 0x3D;
constexpr std::uint8_t KEY_F7 = 0x41;
constexpr std::uint8_t KEY_F8 = 0x42;
constexpr std::uint8_t KEY_HOME = 0x47;
constexpr std::uint8_t KEY_UP = 0x48;
constexpr std::uint8_t KEY_PGUP = 0x49;
constexpr std::uint8_t KEY_END = 0x4F;
constexpr std::uint8_t KEY_DOWN = 0x50;
constexpr std::uint8_t KEY_PGDN = 0x51;

// The text screen: 80 cells a row, two bytes a cell (character, attribute).
constexpr std::uint16_t SCREEN_COLS = 80;
constexpr std::uint16_t ROW_BYTES = 2 * SCREEN_COLS;  // 160

}  // namespace core
