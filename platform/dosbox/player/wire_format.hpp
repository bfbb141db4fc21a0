#pragma once
// The files the key player (PLAYER.COM, in DOS) and `selfdoc run --machine
// dosbox` (on Linux) exchange. Both sides build this header: plain
// constants, every number little-endian.
//
// The script file, written on Linux and read by the player:
//   magic "SDPLAY1\0", u8 flags, u8 tail length, 126 tail bytes,
//   the program to start and the trace to write (64 bytes each, ASCIIZ),
//   u16 arrival count, then each arrival: u16 action count, and each action
//   a u8 kind and an i16 value.
// The trace file, written by the player as the run goes:
//   'O' u16 n, n bytes      the program wrote to standard output (handle 1, 02h)
//   'P' u16 n, n bytes      the program wrote to the printer (handle 4)
//   'W' state, 4000 bytes   the program waits for input: the screen then
//   'F' state, 16384 bytes  the run is over: all 8192 cells
//   'E' u8 ending, u8 code  how it ended; always the last record
// state: u16 video segment, u8 cursor row, column, start, end, visible,
//   border colour, blink.
#include <cstdint>

namespace playerwire {

constexpr char SCRIPT_MAGIC[8] = {'S', 'D', 'P', 'L', 'A', 'Y', '1', '\0'};
constexpr unsigned TAIL_BYTES = 126;
constexpr unsigned PATH_BYTES = 64;
constexpr unsigned SCRIPT_HEADER_BYTES = 8 + 1 + 1 + TAIL_BYTES + 2 * PATH_BYTES + 2;
// The player holds the whole script in its own segment.
constexpr unsigned SCRIPT_LIMIT = 24 * 1024;
// An arrival comes only to an empty keyboard buffer, so the buffer holds at
// most the bytes of one arrival (an extended key is two).
constexpr unsigned KEYBOARD_BYTES = 1024;

constexpr std::uint8_t FLAG_MOUSE = 0x01;          // a mouse driver answers
constexpr std::uint8_t FLAG_PRINTER_FAILS = 0x02;  // every write to handle 4 fails

enum ActionKind : std::uint8_t {
    KEY = 1,            // an ordinary key byte
    EXTENDED_KEY = 2,   // 00h and a scan code
    CLICK = 3,          // left button pressed and released
    HOLD = 4,           // left button pressed and kept down
    RELEASE = 5,        // left button let go
    RIGHT_CLICK = 6,    // right button pressed and released
    MOVE = 7,           // vertical mickeys, down positive
    HORIZONTAL_MOVE = 8,
};
constexpr unsigned ACTION_BYTES = 3;

constexpr std::uint8_t TAG_STDOUT = 'O';
constexpr std::uint8_t TAG_PRINTER = 'P';
constexpr std::uint8_t TAG_WAIT = 'W';
constexpr std::uint8_t TAG_FINAL = 'F';
constexpr std::uint8_t TAG_END = 'E';

constexpr unsigned STATE_BYTES = 9;
constexpr unsigned WAIT_VIDEO_BYTES = 4000;    // rows 0 to 24
constexpr unsigned FINAL_VIDEO_BYTES = 16384;  // the 8192 cells the exit clears

enum Ending : std::uint8_t {
    ENDED = 0,        // the program terminated (4Ch); code is its return code
    STOPPED = 1,      // it waited for input with the script used up
    BROKE = 2,        // a Ctrl-C met DOS's break check
    EXEC_FAILED = 3,  // DOS could not start it; code is DOS's error
};

}  // namespace playerwire
