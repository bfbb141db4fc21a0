#pragma once
// The keyboard buffer as DOS reads it: bytes in arrival order, an extended
// key as 00h followed by its scan code. DOS hands the scan code out from its
// own one-byte store, so only a typed character can be a break (Ctrl-2 gives
// 00h 03h and is no Ctrl-C).
#include <cstdint>
#include <deque>
#include <vector>

namespace pc {

constexpr std::uint8_t BREAK_KEY = 0x03;  // Ctrl-C

struct KeyboardBuffer {
    struct Entry {
        std::uint8_t byte;
        bool scanCode;  // the second byte of an extended key
    };
    std::deque<Entry> entries;

    bool empty() const { return entries.empty(); }
    void push(std::uint8_t ch) { entries.push_back(Entry{ch, false}); }
    void pushExtended(std::uint8_t scan) {
        entries.push_back(Entry{0x00, false});
        entries.push_back(Entry{scan, true});
    }
    std::uint8_t pop() {
        const std::uint8_t byte = entries.front().byte;
        entries.pop_front();
        return byte;
    }
    bool breakWaiting() const {
        return !entries.empty() && entries.front().byte == BREAK_KEY && !entries.front().scanCode;
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        for (const Entry& entry : entries) out.push_back(entry.byte);
        return out;
    }
};

}  // namespace pc
