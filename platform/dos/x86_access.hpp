// The I/O ports and far memory of the real machine, for both DOS programs:
// the viewer (machine.cpp) and the key player of `run --machine dosbox`.
#pragma once

#include <cstdint>

namespace port {

inline std::uint8_t in(std::uint16_t port) {
    std::uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "d"(port));
    return value;
}

inline void out(std::uint16_t port, std::uint8_t value) {
    asm volatile("outb %0, %1" : : "a"(value), "d"(port));
}

}  // namespace port

namespace far {

// Far memory goes through FS, which compiled code never touches.
inline std::uint8_t load(std::uint16_t segment, std::uint16_t offset) {
    std::uint8_t value;
    asm volatile("movw %1, %%fs\n\tmovb %%fs:(%2), %0"
                 : "=q"(value)
                 : "r"(segment), "r"(std::uint32_t{offset})
                 : "memory");
    return value;
}

inline void store(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    asm volatile("movw %0, %%fs\n\tmovb %2, %%fs:(%1)"
                 :
                 : "r"(segment), "r"(std::uint32_t{offset}), "q"(value)
                 : "memory");
}

}  // namespace far
