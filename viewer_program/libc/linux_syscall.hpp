#pragma once
// The kernel's system call on x86-64 Linux, as the viewer program's own C
// library makes it: the result is the kernel's, a value from -4095 to -1
// being the error number negated (errno is the library's to set).
#include <cstdint>

namespace libc {

inline long syscall6(long number, long a, long b, long c, long d, long e, long f) {
    register long r10 __asm__("r10") = d;
    register long r8 __asm__("r8") = e;
    register long r9 __asm__("r9") = f;
    long result;
    __asm__ volatile("syscall"
                     : "=a"(result)
                     : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8), "r"(r9)
                     : "rcx", "r11", "memory");
    return result;
}
inline long syscall3(long number, long a = 0, long b = 0, long c = 0) {
    long result;
    __asm__ volatile("syscall" : "=a"(result) : "a"(number), "D"(a), "S"(b), "d"(c) : "rcx", "r11", "memory");
    return result;
}

// Whether a kernel result is an error number negated.
inline bool failed(long result) { return static_cast<unsigned long>(result) > static_cast<unsigned long>(-4096L); }

}  // namespace libc
