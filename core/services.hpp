#pragma once
// The machine as the viewer sees it: DOS (INT 21h), the video BIOS (INT 10h,
// INT 11h), the mouse driver (INT 33h), the CGA ports, text video memory, the
// program segment prefix and the document image that the program file carries.
//
// Each function is one call of the real machine and behaves as that call does.
// platform/pc/ provides them on an emulated PC, platform/dos/ with the real
// interrupts. The viewer core reaches the machine through nothing else.

#include <cstdint>

namespace dos {

constexpr std::uint16_t STDOUT_HANDLE = 1;
constexpr std::uint16_t PRINTER_HANDLE = 4;

void displayOutput(std::uint8_t ch);      // 02h display output: at the cursor; 07h rings the bell
std::uint8_t directInput();               // 07h direct console input, no echo, no break check
std::uint8_t inputWithBreakCheck();       // 08h console input, no echo, break check
std::uint8_t inputStatus();               // 0Bh check input status: FFh when a character waits

// 5Bh create new file with attribute 0; false when DOS sets carry, with the
// error code DOS leaves in AX then in `error`: FILE_EXISTS when a file (or
// anything else) has that name, which 3Ch would have emptied.
bool createNewFile(const char* name, std::uint16_t& handle, std::uint16_t& error);

// DOS error codes a create reports.
constexpr std::uint16_t FILE_NOT_FOUND = 0x02;  // DOSBox's answer for a directory of that name
constexpr std::uint16_t PATH_NOT_FOUND = 0x03;
constexpr std::uint16_t TOO_MANY_OPEN_FILES = 0x04;
constexpr std::uint16_t ACCESS_DENIED = 0x05;
constexpr std::uint16_t WRITE_PROTECTED = 0x13;
constexpr std::uint16_t DISK_FULL = 0x27;
constexpr std::uint16_t FILE_EXISTS = 0x50;
void closeFile(std::uint16_t handle);     // 3Eh close file

// 40h write to file or device; false when DOS sets carry. `written` is AX on
// success: the count of bytes DOS stored.
bool writeHandle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count,
                 std::uint16_t& written);

[[noreturn]] void terminate(std::uint8_t code);  // 4Ch terminate with return code

}  // namespace dos

namespace bios {

struct CursorState {
    std::uint8_t row;
    std::uint8_t col;
    std::uint8_t start;  // scan lines of the shape; start 20h hides the cursor
    std::uint8_t end;
};

void setCursorShape(std::uint8_t start, std::uint8_t end);   // 10h/01h
void setCursorPosition(std::uint8_t row, std::uint8_t col);  // 10h/02h, display page 0
CursorState getCursor();                                      // 10h/03h, display page 0

// 10h/06h scroll window up; 0 lines blanks the window in `attr`.
void scrollUp(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
              std::uint8_t bottom, std::uint8_t right);

void writeCharAttr(std::uint8_t ch, std::uint8_t attr, std::uint16_t count);  // 10h/09h, cursor stays
void writeChar(std::uint8_t ch, std::uint16_t count);  // 10h/0Ah, attribute kept, cursor stays
void setBorder(std::uint8_t colour);                    // 10h/0Bh with BH = 0

// 10h/12h with BL = 10h: BX goes in as given and comes back; unchanged means no EGA.
std::uint16_t egaInformation(std::uint16_t bx);
std::uint16_t equipmentList();  // INT 11h

}  // namespace bios

namespace mouse {

struct PressInfo {
    std::uint16_t buttons;  // bit 0: left button down now, bit 1: right
    std::uint16_t count;    // presses since the last call for this button
};

struct Motion {
    std::int16_t horizontal;  // mickeys since the last reading, right positive
    std::int16_t vertical;    // mickeys since the last reading, down positive
};

std::uint16_t reset();                       // 33h/0000h: FFFFh when a driver is installed
PressInfo pressInfo(std::uint16_t button);   // 33h/0005h: 0 left, 1 right; resets that count
Motion readMotion();                         // 33h/000Bh: resets both counters

}  // namespace mouse

namespace ports {

constexpr std::uint16_t CGA_STATUS = 0x3DA;  // bit 3: vertical retrace
constexpr std::uint16_t CGA_MODE = 0x3D8;    // bit 5: blinking on

std::uint8_t in(std::uint16_t port);
void out(std::uint16_t port, std::uint8_t value);

}  // namespace ports

namespace vram {

// Text video memory at segment:offset (B800h colour, B000h monochrome).
void storeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
void storeCell(std::uint16_t segment, std::uint16_t offset, std::uint8_t ch, std::uint8_t attr);
// `count` cells of (ch, attr) one after another from segment:offset, as that
// many storeCell calls would write them.
void fillCells(std::uint16_t segment, std::uint16_t offset, std::uint16_t count, std::uint8_t ch,
               std::uint8_t attr);

// A page's runs of plain characters go to video memory a run at a time where
// each cell stored alone costs a call and a check (the emulated PC). The DOS
// program, where a cell is one store, and the web page, where it is one call
// out of the page either way, build with SELFDOC_CELL_RUNS=0 and store cells.
#ifndef SELFDOC_CELL_RUNS
#define SELFDOC_CELL_RUNS 1
#endif
#if SELFDOC_CELL_RUNS
// `count` cells, the characters of `chars` in turn, all in `attr`, from
// segment:offset on, as that many storeCell calls would write them.
void storeCells(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* chars, std::uint16_t count,
                std::uint8_t attr);
#endif

}  // namespace vram

namespace psp {

// The 256 bytes of the program segment prefix: the command tail at 80h
// (length byte, text, CR); after start-up 80h-FFh serve as the expansion buffer.
std::uint8_t* bytes();

}  // namespace psp

namespace image {

// The document image: the header fields at the offsets of the program file's
// image (lineCount at 3 ... cloneFileName at 1Fh), and where its records begin.
const std::uint8_t* header();
const std::uint8_t* firstRecord();

}  // namespace image
