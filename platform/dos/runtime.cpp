// What the compiler expects of a hosted library, for the freestanding DOS
// viewer: the memory block routines, and the entry from the start-up code.
#include <cstddef>
#include <cstdint>

#include "viewer/viewer.hpp"

extern "C" {

// String instructions, so that the compiler cannot turn the loops back into
// calls of these very functions. ES addresses the program's segment, as DS.
void* memset(void* dest, int value, std::size_t n) {
    void* d = dest;
    asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(value) : "memory");
    return dest;
}

void* memcpy(void* dest, const void* src, std::size_t n) {
    void* d = dest;
    asm volatile("rep movsb" : "+D"(d), "+S"(src), "+c"(n) : : "memory");
    return dest;
}

void* memmove(void* dest, const void* src, std::size_t n) {
    if (dest <= src) return memcpy(dest, src, n);
    auto* d = static_cast<std::uint8_t*>(dest) + n - 1;
    auto* s = static_cast<const std::uint8_t*>(src) + n - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dest;
}

int memcmp(const void* a, const void* b, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(a);
    const auto* q = static_cast<const std::uint8_t*>(b);
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
    }
    return 0;
}

void __cxa_pure_virtual() { __builtin_trap(); }

// Destructors of statics never run: the process ends through DOS.
void* __dso_handle;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void dosMain() { runViewer(); }

}  // extern "C"
