#pragma once
// The PC the viewer believes it runs on, as the Windows console program keeps
// it: text video memory, the video BIOS's cursor and border, the mode port,
// the keyboard buffer and the mouse driver's counts. The console shows it
// (console_screen.hpp) and fills its input (console_input.hpp).
#include <cstdint>

namespace win32 {

constexpr std::uint16_t VIDEO_SEGMENT = 0xB800;  // an EGA in a colour mode
constexpr unsigned VIDEO_BYTES = 0x8000;
constexpr int ROWS = 25;
constexpr int COLS = 80;
constexpr std::uint8_t MODE_AFTER_DOS = 0x29;  // 80 x 25 text, video on, blinking
constexpr std::uint8_t BREAK_KEY = 0x03;        // Ctrl-C
constexpr std::uint8_t BREAK_EXIT_CODE = 130;

// Bytes in arrival order; an extended key is 00h and its scan code, and only
// a typed byte (not a scan code) can be a break.
struct KeyboardBuffer {
    static constexpr unsigned SIZE = 256;
    std::uint8_t bytes[SIZE];
    bool scanCode[SIZE];
    unsigned head;
    unsigned count;
};

struct MouseDriver {
    bool present;
    bool down[2];           // left, right
    std::uint16_t presses[2];
    std::uint16_t vertical;  // mickeys since the last reading, 16 bits that wrap
    std::uint16_t horizontal;
    std::uint32_t readings;  // of the motion counters, so that a watcher knows when they were taken
};

struct PcState {
    std::uint8_t video[VIDEO_BYTES];
    std::uint8_t row, col;      // the cursor, display page 0
    std::uint8_t start, end;    // its shape in scan lines; start 20h hides it
    std::uint8_t border;
    std::uint8_t mode;          // the mode port; bit 5 blinking
    KeyboardBuffer keyboard;
    MouseDriver mouse;
    // Input status calls that found nothing since the mouse was last read.
    std::uint32_t idlePolls;
    std::uint32_t bells;
};

extern PcState pc;

// The machine as DOS leaves it: every cell a blank in 07h, the cursor at
// 0,0 in lines 6-7, border 0, blinking on.
void resetPc(bool mousePresent);

bool keyboardEmpty();
void typeKey(std::uint8_t byte);
void typeExtendedKey(std::uint8_t scan);
std::uint8_t takeKey();
bool breakWaiting();

bool mouseCountsRead();

}  // namespace win32
