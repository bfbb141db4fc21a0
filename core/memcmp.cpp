// memcmp for the two programs built without a C library, the DOS viewer and
// the web page's module; the compiler calls it for comparisons of memory.
#include <cstddef>
#include <cstdint>

extern "C" int memcmp(const void* a, const void* b, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(a);
    const auto* q = static_cast<const std::uint8_t*>(b);
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
    }
    return 0;
}
