#include "viewer_program/memory_blocks.hpp"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace viewerprogram {

namespace {

__m128i load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

}  // namespace

int compareBytes(const void* a, const void* b, std::size_t n) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (; n >= 16; n -= 16, x += 16, y += 16) {
        // One bit a byte, set where the two differ.
        const unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load(x), load(y)))) & 0xffff;
        if (differ != 0) {
            const int first = __builtin_ctz(differ);
            return x[first] - y[first];
        }
    }
    for (; n != 0; --n, ++x, ++y)
        if (*x != *y) return *x - *y;
    return 0;
}

void* moveBytes(void* destination, const void* source, std::size_t n) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    const auto t = reinterpret_cast<std::uintptr_t>(to), f = reinterpret_cast<std::uintptr_t>(from);
    if (t - f >= n && f - t >= n) return std::memcpy(destination, source, n);  // apart
    // Overlapping, so away from the bytes still to be read: each 16 bytes
    // are read before any of them is written over.
    if (t < f) {
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), load(from + i));
        for (; i < n; ++i) to[i] = from[i];
    } else {
        for (; n >= 16; n -= 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 16), load(from + n - 16));
        while (n != 0) {
            --n;
            to[n] = from[n];
        }
    }
    return destination;
}

}  // namespace viewerprogram
