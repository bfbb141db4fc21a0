#include "viewer_program/libc/allocate.hpp"

#include "viewer_program/libc/linux_syscall.hpp"

namespace libc {
namespace {

// Each block starts with a 16-byte header, which keeps the caller's part
// aligned: its first word is the block's length with the header (a power of
// two up to a chunk, or a mapping's length when larger), the second links a
// free block to the next of its length.
constexpr std::size_t header = 16;
constexpr std::size_t chunkSize = 65536;

struct Heap {
    char* freeBlocks[17];  // by the log2 of the length, 4 to 16
    char* next;            // the current chunk's unused part
    char* end;
};
// Plain data, zero before the first request: no constructor to run.
Heap heap;

}  // namespace

void* allocate(std::size_t size) {
    // Past 2^63 the rounding below would wrap; no such mapping exists anyway.
    if (static_cast<long>(size) < 0) return nullptr;
    bool small = size <= chunkSize - header;
    std::size_t length = (size + header + 4095) & ~std::size_t{4095};
    unsigned log2Length = 0;
    char* block;
    if (small) {
        log2Length = 64 - __builtin_clzl(size + header - 1);
        length = std::size_t{1} << log2Length;
        block = heap.freeBlocks[log2Length];
        if (block != nullptr) {
            heap.freeBlocks[log2Length] = *reinterpret_cast<char**>(block + 8);
            goto found;
        }
        // What is left of a chunk too short for this length stays unused.
        if (static_cast<std::size_t>(heap.end - heap.next) >= length) goto carve;
    }
    {
        long mapped = syscall6(9 /* mmap */, 0, static_cast<long>(small ? chunkSize : length),
                               3 /* PROT_READ|PROT_WRITE */, 0x22 /* MAP_PRIVATE|MAP_ANONYMOUS */, -1, 0);
        if (failed(mapped)) return nullptr;
        block = reinterpret_cast<char*>(mapped);
    }
    if (small) {
        heap.next = block;
        heap.end = block + chunkSize;
    carve:
        block = heap.next;
        heap.next += length;
    }
found:
    *reinterpret_cast<std::size_t*>(block) = length;
    return block + header;
}

void release(void* memory) {
    if (memory == nullptr) return;
    char* block = static_cast<char*>(memory) - header;
    std::size_t length = *reinterpret_cast<std::size_t*>(block);
    if (length > chunkSize) {
        syscall3(11 /* munmap */, reinterpret_cast<long>(block), static_cast<long>(length));
        return;
    }
    char*& list = heap.freeBlocks[__builtin_ctzl(length)];
    *reinterpret_cast<char**>(block + 8) = list;
    list = block;
}

}  // namespace libc
