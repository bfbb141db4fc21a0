#pragma once
// The BIOS keyboard buffer as DOS reads it: bytes in arrival order, an
// extended key as 00h followed by its scan code.
#include <cstdint>
#include <deque>

namespace pc {

constexpr std::uint8_t BREAK_KEY = 0x03;  // Ctrl-C

struct KeyboardBuffer {
    std::deque<std::uint8_t> bytes;

    bool empty() const { return bytes.empty(); }
    void push(std::uint8_t byte) { bytes.push_back(byte); }
    std::uint8_t pop() {
        const std::uint8_t byte = bytes.front();
        bytes.pop_front();
        return byte;
    }
};

}  // namespace pc
