#pragma once
// The viewer program's memory: blocks in power-of-two size classes carved
// from chunks the kernel maps, each freed block kept for the next request of
// its class; a request larger than a chunk has a mapping of its own.
#include <cstddef>

namespace libc {

// A block of at least size bytes, 16-byte aligned, or nullptr when the kernel
// gives no memory (errno is the caller's to set). Size 0 gives a block too.
void* allocate(std::size_t size);
// Gives back a block of allocate; nullptr does nothing.
void release(void* block);

}  // namespace libc
