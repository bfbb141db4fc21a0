#pragma once
// The mouse driver (INT 33h): press counts per button and motion counters,
// each reset when the program reads it.
#include <cstdint>

namespace pc {

struct MouseDriver {
    bool present = true;
    std::uint16_t pressCount[2] = {0, 0};  // 0 left, 1 right
    bool down[2] = {false, false};
    std::uint16_t vertical = 0;    // signed 16-bit mickeys, down positive
    std::uint16_t horizontal = 0;  // right positive

    // Everything the program would learn on its next reading has been read.
    bool countsRead() const {
        return pressCount[0] == 0 && pressCount[1] == 0 && vertical == 0 && horizontal == 0;
    }
    void press(int button);
    void release(int button);
    void move(int verticalMickeys, int horizontalMickeys);
};

}  // namespace pc
