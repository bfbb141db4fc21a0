// The viewer's memcmp and memmove under their own names, against glibc's:
// every length to a few blocks past 16 bytes, every alignment of a block, a
// difference at each place, and moves that overlap either way.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "viewer_program/memory_blocks.hpp"

namespace {

// memcmp fixes only the sign of its result, not its size, so both results are reduced to -1, 0 or
// 1 before they are compared.
int sign(int v) { return (v > 0) - (v < 0); }

std::vector<unsigned char> pattern(std::size_t n) {
    std::vector<unsigned char> bytes(n);
    // 37 is odd, so the values repeat only after 256 bytes: within a block of 128 or 160 no byte
    // occurs twice, and one copied from the wrong place shows.
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    return bytes;
}

TEST(MemoryBlocks, CompareAsMemcmpDoes) {
    std::vector<unsigned char> a = pattern(128), b = a;
    for (std::size_t from = 0; from < 16; ++from) {
        for (std::size_t n = 0; from + n <= 100; ++n) {
            ASSERT_EQ(viewerprogram::compareBytes(&a[from], &b[from], n), 0) << from << " " << n;
            for (std::size_t at = 0; at < n; ++at) {
                // The flipped top bit tells unsigned from signed comparison: 0x0B against 0x8B is
                // less as unsigned bytes, greater as signed ones.
                for (unsigned char other : {static_cast<unsigned char>(a[from + at] + 1), static_cast<unsigned char>(a[from + at] ^ 0x80)}) {
                    b[from + at] = other;
                    ASSERT_EQ(sign(viewerprogram::compareBytes(&a[from], &b[from], n)), sign(std::memcmp(&a[from], &b[from], n)))
                        << from << " " << n << " " << at;
                    ASSERT_EQ(sign(viewerprogram::compareBytes(&b[from], &a[from], n)), sign(std::memcmp(&b[from], &a[from], n)));
                    // Equal again, so that the next round has its one difference only.
                    b[from + at] = a[from + at];
                }
            }
        }
    }
}

TEST(MemoryBlocks, MoveAsMemmoveDoes) {
    const std::vector<unsigned char> start = pattern(160);
    for (std::size_t from = 0; from < 40; ++from) {
        for (std::size_t to = 0; to < 40; ++to) {
            for (std::size_t n = 0; n <= 100; ++n) {
                std::vector<unsigned char> mine = start, glibc = start;
                EXPECT_EQ(viewerprogram::moveBytes(&mine[to], &mine[from], n), &mine[to]);
                std::memmove(&glibc[to], &glibc[from], n);
                // Whole buffers are compared, so a write outside the target fails too; the
                // furthest move ends before index 139 of 160.
                ASSERT_EQ(mine, glibc) << from << " " << to << " " << n;
            }
        }
    }
}

}  // namespace
