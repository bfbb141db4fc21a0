#include "viewer_program/libc/strings.hpp"

#include <emmintrin.h>

#include <cstdint>

// These are memcpy and the rest themselves: the compiler must not turn their
// loops back into calls of them. Nor recompute the count a 16-byte loop
// leaves to the byte loop after it, which at -Oz costs more code than it saves.
#define LIBC_STRING_FUNCTION __attribute__((optimize("no-tree-loop-distribute-patterns", "no-tree-scev-cprop")))

namespace libc {
namespace {

// The bits, one a byte, of the aligned 16-byte block at p that equal byte.
inline unsigned matches(const char* p, __m128i byte) {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(*reinterpret_cast<const __m128i*>(p), byte)));
}

inline const char* alignedBlock(const void* p) {
    return reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t{15});
}

}  // namespace

// Long copies and fills are the processor's string instructions, which move
// whole lines of cache; from a few hundred bytes down their start costs more
// than 16 bytes at a time (measured: 12 ns to 4 ns for 160 bytes).
constexpr std::size_t longRun = 512;

LIBC_STRING_FUNCTION void* copyBytes(void* destination, const void* source, std::size_t n) {
    auto* to = static_cast<char*>(destination);
    auto* from = static_cast<const char*>(source);
    if (static_cast<std::size_t>(to - from) >= n) {
        // Forward, which a destination below the source or wholly past it
        // allows: each 16 bytes are read before any is written over.
        if (n >= longRun) {
            __asm__ volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(n) : : "memory");
        } else {
            for (; n >= 16; n -= 16, to += 16, from += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
            for (; n != 0; --n) *to++ = *from++;
        }
    } else {
        // Backward, from the end, likewise, 32 bytes a step while it can
        // (the frame moved down a row is KBs).
        for (; n >= 32; n -= 32) {
            __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 16));
            __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 32));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 16), high);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 32), low);
        }
        for (; n >= 16; n -= 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 16),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 16)));
        while (n != 0) {
            --n;
            to[n] = from[n];
        }
    }
    return destination;
}

LIBC_STRING_FUNCTION void* fillBytes(void* destination, int byte, std::size_t n) {
    auto* to = static_cast<char*>(destination);
    if (n >= longRun) {
        __asm__ volatile("rep stosb" : "+D"(to), "+c"(n) : "a"(byte) : "memory");
    } else {
        __m128i bytes = _mm_set1_epi8(static_cast<char>(byte));
        for (; n >= 16; n -= 16, to += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
        for (; n != 0; --n) *to++ = static_cast<char>(byte);
    }
    return destination;
}

LIBC_STRING_FUNCTION int compareBytes(const void* a, const void* b, std::size_t n) {
    auto* x = static_cast<const unsigned char*>(a);
    auto* y = static_cast<const unsigned char*>(b);
    // 32 bytes a step while equal; the bytes of a step that differs, and the
    // last few, one at a time.
    for (; n >= 32; n -= 32, x += 32, y += 32) {
        auto load = [](const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        __m128i same = _mm_and_si128(_mm_cmpeq_epi8(load(x), load(y)), _mm_cmpeq_epi8(load(x + 16), load(y + 16)));
        if (_mm_movemask_epi8(same) != 0xffff) break;
    }
    for (; n != 0; --n, ++x, ++y)
        if (*x != *y) return *x - *y;
    return 0;
}

LIBC_STRING_FUNCTION void* findByte(const void* bytes, int byte, std::size_t n) {
    if (n == 0) return nullptr;
    const char* block = alignedBlock(bytes);
    __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
    // Bits before the first byte are cleared; n then counts from the block.
    unsigned skipped = static_cast<unsigned>(static_cast<const char*>(bytes) - block);
    unsigned found = matches(block, wanted) >> skipped << skipped;
    n += skipped;  // which a length beyond the end of memory would wrap
    while (found == 0) {
        if (n <= 16) return nullptr;
        n -= 16;
        block += 16;
        found = matches(block, wanted);
    }
    unsigned at = __builtin_ctz(found);
    return at < n ? const_cast<char*>(block + at) : nullptr;
}

// The C string scans are byte loops: the viewer runs them on short names and
// terminal capabilities at start-up, where wide code would cost more bytes
// than it saves time.
LIBC_STRING_FUNCTION std::size_t stringLength(const char* string) {
    const char* end = string;
    while (*end != 0) ++end;
    return static_cast<std::size_t>(end - string);
}

LIBC_STRING_FUNCTION int compareStrings(const char* a, const char* b) {
    auto* x = reinterpret_cast<const unsigned char*>(a);
    auto* y = reinterpret_cast<const unsigned char*>(b);
    while (*x != 0 && *x == *y) ++x, ++y;
    return *x - *y;
}

LIBC_STRING_FUNCTION char* findChar(const char* string, int c) {
    for (;; ++string) {
        if (*string == static_cast<char>(c)) return const_cast<char*>(string);
        if (*string == 0) return nullptr;
    }
}

LIBC_STRING_FUNCTION char* findLastChar(const char* string, int c) {
    const char* last = nullptr;
    do
        if (*string == static_cast<char>(c)) last = string;
    while (*string++ != 0);
    return const_cast<char*>(last);
}

}  // namespace libc
