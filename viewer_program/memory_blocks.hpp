#pragma once
// memcmp and memmove's overlapping copies, 16 bytes a step, for the viewer
// linked with musl: musl's compares a byte at a time and copies backward a
// byte at a time (std; rep movsb), and the terminal host compares whole rows
// and frames and moves them by a row on every key.
#include <cstddef>

namespace viewerprogram {

int compareBytes(const void* a, const void* b, std::size_t n);
// memcpy where the two are apart.
void* moveBytes(void* destination, const void* source, std::size_t n);

}  // namespace viewerprogram
