// The viewer's memcmp and memmove in place of musl's, which the link then
// leaves out.
#include <cstddef>

#include "viewer_program/memory_blocks.hpp"

extern "C" int memcmp(const void* a, const void* b, std::size_t n) { return viewerprogram::compareBytes(a, b, n); }

extern "C" void* memmove(void* destination, const void* source, std::size_t n) {
    return viewerprogram::moveBytes(destination, source, n);
}
