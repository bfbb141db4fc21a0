// What the compiler expects of a hosted library, for the freestanding DOS
// viewer: the memory block routines (memcmp is core/memcmp.cpp, shared
// with the web module), and the entry from the start-up code.
#include <cstddef>
#include <cstdint>

#include "core/viewer/viewer.hpp"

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

void __cxa_pure_virtual() { __builtin_trap(); }

// Destructors of statics never run: the process ends through DOS.
void* __dso_handle;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void dosMain() { core::runViewer(); }

}  // extern "C"
