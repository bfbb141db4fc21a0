/*
 * Holds the one PC state that the console, DOS and mouse code share, and runs its keyboard buffer
 * as a ring: keys go in behind the last one and come out at `head`.
 */
#include "platform/win32/pc_state.hpp"

namespace win32 {

PcState pc;

void resetPc(bool mousePresent) {
    for (unsigned i = 0; i < VIDEO_BYTES; i += 2) {
        pc.video[i] = 0x20;
        pc.video[i + 1] = 0x07;
    }
    pc.row = pc.col = 0;
    pc.start = 6;
    pc.end = 7;
    pc.border = 0;
    pc.mode = MODE_AFTER_DOS;
    pc.keyboard.head = pc.keyboard.count = 0;
    pc.mouse = MouseDriver{mousePresent, {false, false}, {0, 0}, 0, 0, 0};
    pc.idlePolls = 0;
    pc.bells = 0;
}

bool keyboardEmpty() { return pc.keyboard.count == 0; }

namespace {

// A full buffer drops the key, as the BIOS does (without its beep).
void push(std::uint8_t byte, bool scan) {
    KeyboardBuffer& k = pc.keyboard;
    if (k.count == KeyboardBuffer::SIZE) return;
    // With head 250 and count 10 the byte goes to 260 % 256 = 4.
    const unsigned at = (k.head + k.count) % KeyboardBuffer::SIZE;
    k.bytes[at] = byte;
    k.scanCode[at] = scan;
    ++k.count;
}

}  // namespace

void typeKey(std::uint8_t byte) { push(byte, false); }

void typeExtendedKey(std::uint8_t scan) {
    // Both bytes or neither: a lone 00h would make the reader take the next key for a scan code.
    if (pc.keyboard.count + 2 > KeyboardBuffer::SIZE) return;
    push(0x00, false);
    push(scan, true);
}

// The buffer must not be empty, as `count` is unsigned and would wrap below 0; callers test
// keyboardEmpty or breakWaiting first.
std::uint8_t takeKey() {
    KeyboardBuffer& k = pc.keyboard;
    const std::uint8_t byte = k.bytes[k.head];
    k.head = (k.head + 1) % KeyboardBuffer::SIZE;
    --k.count;
    return byte;
}

bool breakWaiting() {
    const KeyboardBuffer& k = pc.keyboard;
    return k.count > 0 && k.bytes[k.head] == BREAK_KEY && !k.scanCode[k.head];
}

bool mouseCountsRead() {
    const MouseDriver& m = pc.mouse;
    return m.presses[0] == 0 && m.presses[1] == 0 && m.vertical == 0 && m.horizontal == 0;
}

}  // namespace win32
