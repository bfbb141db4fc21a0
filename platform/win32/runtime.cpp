// The memory routines the compiler expects of a C library, which the
// program does not link.
#include <cstddef>
#include <cstdint>

extern "C" {

// Loops the compiler cannot turn back into calls of these very functions
// (the file builds with -fno-tree-loop-distribute-patterns).
void* memset(void* dest, int value, std::size_t n) {
    auto* d = static_cast<std::uint8_t*>(dest);
    for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<std::uint8_t>(value);
    return dest;
}

void* memcpy(void* dest, const void* src, std::size_t n) {
    auto* d = static_cast<std::uint8_t*>(dest);
    const auto* s = static_cast<const std::uint8_t*>(src);
    for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
    return dest;
}

void* memmove(void* dest, const void* src, std::size_t n) {
    auto* d = static_cast<std::uint8_t*>(dest);
    const auto* s = static_cast<const std::uint8_t*>(src);
    if (d <= s) return memcpy(dest, src, n);
    while (n-- > 0) d[n] = s[n];
    return dest;
}

}  // extern "C"
