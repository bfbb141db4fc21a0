// The video BIOS (INT 10h), the equipment list (INT 11h) and the mouse driver
// (INT 33h). Some BIOSes do not keep BP, SI, DI or the segment registers
// across INT 10h, so each call saves them itself.
#include "core/services.hpp"

namespace {

struct Regs {
    std::uint16_t ax, bx, cx, dx;
};

// INT `vector` with AX-DX in and out, the other registers kept.
template <int vector>
void callInterrupt(Regs& r) {
    asm volatile(
        "pushl %%ebp\n\t"
        "pushl %%esi\n\t"
        "pushl %%edi\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "int %[vector]\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popl %%edi\n\t"
        "popl %%esi\n\t"
        "popl %%ebp"
        : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
        : [vector] "i"(vector)
        : "memory", "cc");
}

void videoBios(Regs& r) { callInterrupt<0x10>(r); }
void mouseDriver(Regs& r) { callInterrupt<0x33>(r); }

// INT 33h through a null vector would jump to address 0: without a driver
// and without the dummy handler that later DOS versions install, there is
// nothing to call.
bool mouseVectorSet() {
    std::uint16_t segment;
    std::uint16_t offset;
    asm volatile(
        "pushw %%es\n\t"
        "int $0x21\n\t"  // 35h get interrupt vector
        "movw %%es, %0\n\t"
        "popw %%es"
        : "=r"(segment), "=b"(offset)
        : "a"(std::uint16_t{0x3533})
        : "memory", "cc");
    return segment != 0 || offset != 0;
}

std::uint8_t high(std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); }
std::uint8_t low(std::uint16_t v) { return static_cast<std::uint8_t>(v); }
std::uint16_t pair(std::uint8_t h, std::uint8_t l) {
    return static_cast<std::uint16_t>((h << 8) | l);
}

}  // namespace

namespace bios {

void setCursorShape(std::uint8_t start, std::uint8_t end) {
    Regs r{0x0100, 0, pair(start, end), 0};  // 01h set cursor shape
    videoBios(r);
}

void setCursorPosition(std::uint8_t row, std::uint8_t col) {
    Regs r{0x0200, 0, 0, pair(row, col)};  // 02h set cursor position, page 0
    videoBios(r);
}

CursorState getCursor() {
    Regs r{0x0300, 0, 0, 0};  // 03h get cursor position and shape, page 0
    videoBios(r);
    return CursorState{high(r.dx), low(r.dx), high(r.cx), low(r.cx)};
}

void scrollUp(std::uint8_t lines, std::uint8_t attr, std::uint8_t top, std::uint8_t left,
              std::uint8_t bottom, std::uint8_t right) {
    Regs r{pair(0x06, lines), pair(attr, 0), pair(top, left), pair(bottom, right)};  // 06h scroll up
    videoBios(r);
}

void writeCharAttr(std::uint8_t ch, std::uint8_t attr, std::uint16_t count) {
    Regs r{pair(0x09, ch), pair(0, attr), count, 0};  // 09h write character and attribute
    videoBios(r);
}

void writeChar(std::uint8_t ch, std::uint16_t count) {
    Regs r{pair(0x0A, ch), 0, count, 0};  // 0Ah write character only
    videoBios(r);
}

void setBorder(std::uint8_t colour) {
    Regs r{0x0B00, pair(0, colour), 0, 0};  // 0Bh set colour palette, BH = 0: border
    videoBios(r);
}

std::uint16_t egaInformation(std::uint16_t bx) {
    Regs r{0x1200, bx, 0, 0};  // 12h alternate select, BL = 10h: EGA information
    videoBios(r);
    return r.bx;
}

std::uint16_t equipmentList() {
    std::uint16_t ax;
    asm volatile("int $0x11" : "=a"(ax) : : "memory", "cc");  // INT 11h equipment list
    return ax;
}

}  // namespace bios

namespace mouse {

std::uint16_t reset() {
    if (!mouseVectorSet()) return 0;
    Regs r{0x0000, 0, 0, 0};  // 0000h reset driver and read status
    mouseDriver(r);
    return r.ax;
}

PressInfo pressInfo(std::uint16_t button) {
    Regs r{0x0005, button, 0, 0};  // 0005h get button press information
    mouseDriver(r);
    return PressInfo{r.ax, r.bx};
}

Motion readMotion() {
    Regs r{0x000B, 0, 0, 0};  // 000Bh read motion counters
    mouseDriver(r);
    return Motion{static_cast<std::int16_t>(r.cx), static_cast<std::int16_t>(r.dx)};
}

}  // namespace mouse
