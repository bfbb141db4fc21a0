#pragma once
// memcmp and memmove's backward copy, 16 bytes a step, for the viewer linked
// with musl: musl's compare a byte at a time and copy backward a byte at a
// time (std; rep movsb), and the terminal host compares whole rows and frames
// and moves them a row down on every key.
#include <cstddef>

namespace viewerprogram {

int compareBytes(const void* a, const void* b, std::size_t n);
// Forward as memcpy does it; backward where the destination overlaps the
// source's end.
void* moveBytes(void* destination, const void* source, std::size_t n);

}  // namespace viewerprogram
