// The viewer program's allocator and string functions: the string functions
// against glibc's over every length to 300 and every alignment, and at the
// edge of an inaccessible page; the allocator against what its callers rely
// on.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "viewer_program/libc/allocate.hpp"
#include "viewer_program/libc/strings.hpp"

namespace {

// The largest offset used with this length is 512 + 15, in the compare tests, so the bytes end at
// 827 and the extra ones past them still fit in `room`.
constexpr int maxLength = 300;
// Room for any alignment and length, 16-byte aligned and a multiple of 16
// long, so that the scans' whole-block reads stay inside (for ASan).
constexpr int room = 1024;

// Both arrays start on a 16-byte boundary, so an offset of 0 to 15 added to a multiple of 16 is
// the exact misalignment under test.
struct Buffers {
    alignas(16) unsigned char a[room];
    alignas(16) unsigned char b[room];
};

// memcmp and strcmp promise only the sign of their result, so both sides are reduced to -1, 0 or 1
// before they are compared.
int sign(int v) { return (v > 0) - (v < 0); }

// Bytes 1..255 (no NUL) from a fixed seed, above 0x7f about half of them.
void fillRandom(unsigned char* p, int n, std::mt19937& random, unsigned char avoid = 0) {
    // A byte that is NUL or `avoid` is drawn again, so a test can place the byte it searches for
    // and know there is no other. The default of 0 excludes nothing further.
    for (int i = 0; i < n; ++i) {
        unsigned char c;
        do c = static_cast<unsigned char>(random());
        while (c == 0 || c == avoid);
        p[i] = c;
    }
}

// The 16 bytes before the destination and all those behind it hold AAh, and the whole buffers are
// compared, so a write outside the n bytes fails as surely as a wrong copy.
TEST(Memory, CopyMatchesGlibcAtEveryLengthAndAlignment) {
    static Buffers mine, glibc;
    std::mt19937 random(1);
    unsigned char source[room];
    fillRandom(source, room, random);
    // `source` has no alignment of its own, but sixteen consecutive offsets still meet each
    // alignment once.
    for (int from = 0; from < 16; ++from)
        for (int to = 0; to < 16; ++to)
            for (int n = 0; n <= maxLength; ++n) {
                std::memset(mine.a, 0xaa, room);
                std::memset(glibc.a, 0xaa, room);
                void* result = libc::copyBytes(mine.a + 16 + to, source + from, n);
                std::memcpy(glibc.a + 16 + to, source + from, n);
                ASSERT_EQ(result, mine.a + 16 + to);
                ASSERT_EQ(0, std::memcmp(mine.a, glibc.a, room)) << from << " " << to << " " << n;
            }
}

// copyBytes has to serve as memmove too. With shift 8 and n 20 the destination starts inside the
// source, and a plain forward byte loop would overwrite bytes 8 to 19 before reading them. A
// negative shift endangers a backward loop in the same way.
TEST(Memory, MoveMatchesGlibcOverlappingEitherWay) {
    static Buffers mine, glibc;
    std::mt19937 random(2);
    fillRandom(glibc.a, room, random);
    for (int from = 0; from < 16; ++from)
        for (int shift = -40; shift <= 40; ++shift)
            for (int n = 0; n <= maxLength; ++n) {
                // `glibc.a` keeps the untouched pattern and both working copies are renewed from
                // it, since an overlapping move destroys its own source.
                std::memcpy(mine.a, glibc.a, room);
                std::memcpy(glibc.b, glibc.a, room);
                unsigned char* source = mine.a + 64 + from;
                void* result = libc::copyBytes(source + shift, source, n);
                std::memmove(glibc.b + 64 + from + shift, glibc.b + 64 + from, n);
                ASSERT_EQ(result, source + shift);
                ASSERT_EQ(0, std::memcmp(mine.a, glibc.b, room)) << from << " " << shift << " " << n;
            }
}

// Of the int values, -1 must fill with FFh and 0x141 with 41h. Comparing the whole buffers also
// catches a fill that runs past n.
TEST(Memory, FillMatchesGlibcAtEveryLengthAndAlignment) {
    static Buffers b;
    for (int to = 0; to < 16; ++to)
        for (int n = 0; n <= maxLength; ++n)
            for (int byte : {0, 0x20, 0xe9, -1, 0x141}) {  // as glibc, only the low byte counts
                std::memset(b.a, 0x55, room);
                std::memset(b.b, 0x55, room);
                ASSERT_EQ(libc::fillBytes(b.a + to, byte, n), b.a + to);
                std::memset(b.b + to, byte, n);
                ASSERT_EQ(0, std::memcmp(b.a, b.b, room)) << to << " " << n << " " << byte;
            }
}

TEST(Memory, CompareHasGlibcsSignAtEveryLengthAndAlignment) {
    static Buffers b;
    std::mt19937 random(3);
    fillRandom(b.a, room, random);
    // 80h against 7Fh, both ways round, shows that bytes compare as unsigned: as signed chars they
    // would give the opposite sign.
    const std::pair<unsigned char, unsigned char> differences[] = {{0x80, 0x7f}, {0x7f, 0x80}, {0xff, 0x00},
                                                                    {0x01, 0xfe}, {0x41, 0x42}};
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int n = 0; n <= maxLength; ++n) {
                unsigned char* p = b.a + x;
                unsigned char* q = b.b + 512 + y;
                // One byte more than n is copied so that position n starts out equal as well and
                // can be changed and restored like the others.
                std::memcpy(q, p, n + 1);
                ASSERT_EQ(0, libc::compareBytes(p, q, n));
                // Differences at the ends, across a 16-byte step, and the one
                // just past n, which must not count.
                for (int at : {0, n - 1, n / 2, 15, 16, 17, n - 17, n}) {
                    // Short lengths make some positions negative: n = 5 gives n - 17 = -12.
                    // Position n itself stays in, and there both functions must still return 0.
                    if (at < 0 || at > n) continue;
                    for (auto [mineByte, otherByte] : differences) {
                        unsigned char savedP = p[at], savedQ = q[at];
                        p[at] = mineByte;
                        q[at] = otherByte;
                        ASSERT_EQ(sign(std::memcmp(p, q, n)), sign(libc::compareBytes(p, q, n)))
                            << x << " " << y << " " << n << " " << at;
                        p[at] = savedP;
                        q[at] = savedQ;
                    }
                }
            }
}

TEST(Memory, FindByteMatchesGlibcAtEveryLengthAndAlignment) {
    static Buffers b;
    std::mt19937 random(4);
    for (int from = 0; from < 16; ++from)
        for (int n = 0; n <= maxLength; ++n)
            for (int wanted : {9, 0xe9, 0}) {
                // Wanted bytes also just before and just after the n bytes,
                // inside the blocks the scan reads.
                fillRandom(b.a, room, random, static_cast<unsigned char>(wanted));
                unsigned char* p = b.a + 32 + from;
                p[-1] = p[n] = static_cast<unsigned char>(wanted);
                // The marks stay in place, so the first match moves towards the front: for n = 100
                // it is at 99, then 50, then 0. The -1 round adds no mark, so the search must give
                // null although the wanted byte stands on both sides of the range.
                for (int at : {-1, n - 1, n / 2, 0, 16 - from, 17}) {
                    if (at >= n) continue;
                    if (at >= 0) p[at] = static_cast<unsigned char>(wanted);
                    ASSERT_EQ(std::memchr(p, wanted, n), libc::findByte(p, wanted, n))
                        << from << " " << n << " " << wanted << " " << at;
                }
                // As glibc, an int of the same low byte finds the same byte.
                ASSERT_EQ(std::memchr(p, wanted, n), libc::findByte(p, wanted - 256, n));
            }
}

TEST(Memory, StringFunctionsMatchGlibcAtEveryLengthAndAlignment) {
    static Buffers b;
    std::mt19937 random(5);
    for (int from = 0; from < 16; ++from)
        for (int n = 0; n <= maxLength; ++n) {
            // E9h is kept out of the random bytes, so the first searches for it must give null.
            // 2Fh is not kept out and may be present or absent.
            fillRandom(b.a, room, random, 0xe9);
            char* s = reinterpret_cast<char*>(b.a) + 32 + from;
            s[n] = 0;
            s[n + 1] = static_cast<char>(0xe9);  // past the NUL: not to be found
            ASSERT_EQ(std::strlen(s), libc::stringLength(s));
            // 0 must find the terminating NUL itself. E9h and -23 are the same char, so a
            // comparison that does not narrow the int would miss one of them.
            for (int c : {0, 0xe9, -23, 0x2f}) {
                ASSERT_EQ(std::strchr(s, c), libc::findChar(s, c)) << from << " " << n << " " << c;
                ASSERT_EQ(std::strrchr(s, c), libc::findLastChar(s, c)) << from << " " << n << " " << c;
            }
            // Found once, then at the first and last of several.
            for (int at : {n - 1, n / 2, 0, 17}) {
                if (at < 0 || at >= n) continue;
                // Marks add up here too: after n - 1 is marked, marking n / 2 makes it the first
                // match while n - 1 remains the last, so the two searches have to differ.
                s[at] = static_cast<char>(0xe9);
                ASSERT_EQ(std::strchr(s, 0xe9), libc::findChar(s, 0xe9)) << from << " " << n << " " << at;
                ASSERT_EQ(std::strrchr(s, 0xe9), libc::findLastChar(s, 0xe9)) << from << " " << n << " " << at;
                ASSERT_EQ(std::strrchr(s, -23), libc::findLastChar(s, -23));
            }
            // strcmp: equal, a prefix either way, and bytes either side of 0x80.
            char* t = reinterpret_cast<char*>(b.b) + 512 + (15 - from);
            std::memcpy(t, s, n + 1);
            ASSERT_EQ(0, libc::compareStrings(s, t));
            for (int at : {0, n - 1, n / 2, n}) {
                if (at < 0 || at > n) continue;
                for (auto [x, y] : {std::pair{0x80, 0x7f}, {0x7f, 0x80}, {0xff, 0x01}, {0x00, 0x41}, {0x41, 0x00}}) {
                    char savedS = s[at], savedT = t[at], nextS = s[at + 1], nextT = t[at + 1];
                    s[at] = static_cast<char>(x);
                    t[at] = static_cast<char>(y);
                    // At position n the test overwrites both terminators, so new ones are needed
                    // one byte further on. Without them the comparison would run on into whatever
                    // follows.
                    if (at == n) s[at + 1] = t[at + 1] = 0;
                    ASSERT_EQ(sign(std::strcmp(s, t)), sign(libc::compareStrings(s, t)))
                        << from << " " << n << " " << at << " " << x << " " << y;
                    // The following bytes are restored as well, because the next pair of values
                    // must again start from two equal, terminated strings.
                    s[at] = savedS, t[at] = savedT, s[at + 1] = nextS, t[at + 1] = nextT;
                }
            }
        }
}

// Three pages, the first and last inaccessible: the functions given bytes
// that end where the middle page ends, or start where it starts, must not
// fault. (The pages are not the sanitizer's, which does not watch them.)
TEST(Memory, NoFunctionReadsPastTheBlocksOfItsBytes) {
    long page = sysconf(_SC_PAGESIZE);
    auto* pages = static_cast<char*>(mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(0, mprotect(pages, page, PROT_NONE));
    ASSERT_EQ(0, mprotect(pages + 2 * page, page, PROT_NONE));
    char* start = pages + page;
    char* end = pages + 2 * page;
    static Buffers other;
    for (int n = 0; n <= 64; ++n) {
        std::memset(start, 'x', page);
        std::memset(other.a, 'x', 128);
        // `end - n` puts the last byte against the inaccessible page above, `start` puts the first
        // against the one below. For n = 0 the first pointer is itself inaccessible, so a zero
        // length must not touch memory at all.
        for (char* p : {end - n, start}) {
            // No tab is present and the compared bytes are equal, so neither function can stop
            // early and both must go all the way to the edge.
            EXPECT_EQ(nullptr, libc::findByte(p, '\t', n));
            EXPECT_EQ(0, libc::compareBytes(p, other.a, n));
            EXPECT_EQ(0, libc::compareBytes(other.a, p, n));
            libc::copyBytes(other.b, p, n);
            libc::copyBytes(p, other.b, n);
            libc::fillBytes(p, 'x', n);
            // These calls use n - 1 as a length or an index, which needs at least one byte.
            if (n > 0) {
                libc::copyBytes(p + 1, p, n - 1);  // backward
                libc::copyBytes(p, p + 1, n - 1);  // forward
                // A string filling the n bytes, its NUL the last of them.
                p[n - 1] = 0;
                EXPECT_EQ(static_cast<std::size_t>(n - 1), libc::stringLength(p));
                EXPECT_EQ(p + n - 1, libc::findChar(p, 0));
                EXPECT_EQ(nullptr, libc::findChar(p, '\t'));
                EXPECT_EQ(nullptr, libc::findLastChar(p, '\t'));
                EXPECT_EQ(p + n - 1, libc::findLastChar(p, 0));
                EXPECT_EQ(0, libc::compareStrings(p, p));
                p[n - 1] = 'x';
            }
        }
    }
    munmap(pages, 3 * page);
}

// mincore fails for an address range that is not mapped, and its return value is the answer;
// whether the page is resident does not matter. It requires a page-aligned address, hence the
// rounding down.
bool mapped(const void* p) {
    long page = sysconf(_SC_PAGESIZE);
    unsigned char resident;
    auto start = reinterpret_cast<std::uintptr_t>(p) & ~static_cast<std::uintptr_t>(page - 1);
    return mincore(reinterpret_cast<void*>(start), 1, &resident) == 0;
}

// Blocks are allocated and released in random order, each filled with a pattern of its own. Damage
// by a neighbour or by the allocator's own records shows when the pattern is checked before
// release, at intervals and at the end.
TEST(Allocate, RandomBlocksStayAlignedApartAndIntact) {
    struct Live {
        unsigned char* p;
        std::size_t size;
        unsigned char mark;
    };
    std::vector<Live> live;
    std::mt19937 random(6);
    // Byte i holds mark + i modulo 256, so a block's expected content follows from its mark and no
    // copy has to be kept.
    auto check = [](const Live& block) {
        for (std::size_t i = 0; i < block.size; ++i)
            if (block.p[i] != static_cast<unsigned char>(block.mark + i)) return false;
        return true;
    };
    for (int step = 0; step < 20000; ++step) {
        // Two steps in five release and three allocate, so the number of live blocks grows, by
        // roughly 4000 over the run.
        if (!live.empty() && random() % 5 < 2) {
            std::size_t i = random() % live.size();
            ASSERT_TRUE(check(live[i])) << step;
            libc::release(live[i].p);
            // The last entry fills the gap, which avoids shifting the vector; the order of `live`
            // has no meaning.
            live[i] = live.back();
            live.pop_back();
            continue;
        }
        // Mostly small, some of a whole chunk's size or past it.
        unsigned kind = random() % 100;
        // 90 in 100 sizes are below 400, 8 are below 70000 and 2 run from 65520 to 265519, so both
        // sides of the 65520 limit get used.
        std::size_t size = kind < 90 ? random() % 400 : kind < 98 ? random() % 70000 : 65520 + random() % 200000;
        auto* p = static_cast<unsigned char*>(libc::allocate(size));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(0u, reinterpret_cast<std::uintptr_t>(p) % 16);
        Live block{p, size, static_cast<unsigned char>(random())};
        for (std::size_t i = 0; i < size; ++i) p[i] = static_cast<unsigned char>(block.mark + i);
        live.push_back(block);
        // A step that released a block has already left through `continue`, so the full check runs
        // only when the thousandth step is an allocation.
        if (step % 1000 == 999) {
            // Zero-size blocks count as one byte: each is a unique pointer.
            std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
            for (const Live& b : live)
                spans.push_back({reinterpret_cast<std::uintptr_t>(b.p), reinterpret_cast<std::uintptr_t>(b.p) + std::max<std::size_t>(b.size, 1)});
            // Once sorted by start address, no two blocks overlap if each ends at or before the
            // start of the next, so comparing neighbours is enough.
            std::sort(spans.begin(), spans.end());
            for (std::size_t i = 1; i < spans.size(); ++i) ASSERT_LE(spans[i - 1].second, spans[i].first) << step;
            for (const Live& b : live) ASSERT_TRUE(check(b)) << step;
        }
    }
    for (const Live& b : live) {
        ASSERT_TRUE(check(b));
        libc::release(b.p);
    }
}

// The callers count on immediate reuse: a block released and asked for again at the same size must
// come back at the same address. `another` is requested while `again` is live and so has to
// differ.
TEST(Allocate, FreedBlockServesTheNextRequestOfItsSize) {
    for (std::size_t size : {0, 1, 16, 100, 1000, 40000, 65520}) {
        void* first = libc::allocate(size);
        ASSERT_NE(first, nullptr);
        libc::release(first);
        void* again = libc::allocate(size);
        EXPECT_EQ(first, again) << size;
        void* another = libc::allocate(size);
        EXPECT_NE(another, again) << size;
        libc::release(again);
        libc::release(another);
    }
    // Several freed blocks of a size all serve the requests after them.
    std::vector<void*> freed, reused;
    for (int i = 0; i < 8; ++i) freed.push_back(libc::allocate(200));
    for (void* p : freed) libc::release(p);
    for (int i = 0; i < 8; ++i) reused.push_back(libc::allocate(113 + i * 18));  // 113..239: the same class
    // The order in which freed blocks come back is left open, so both lists are sorted. Equality
    // then means that all eight were reused and no new one was made.
    std::sort(freed.begin(), freed.end());
    std::sort(reused.begin(), reused.end());
    EXPECT_EQ(freed, reused);
    for (void* p : reused) libc::release(p);
    void* a = libc::allocate(0);
    void* b = libc::allocate(0);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    libc::release(a);
    libc::release(b);
    // Releasing null must simply return, as free does.
    libc::release(nullptr);
}

// 65521 is one byte past the largest size tested for reuse above. From there on a released block
// must leave the address space, not wait for another request.
TEST(Allocate, LargeBlockIsGivenBack) {
    for (std::size_t size : {65521, 1 << 20}) {
        auto* p = static_cast<char*>(libc::allocate(size));
        ASSERT_NE(p, nullptr);
        // Writing the whole block proves that all its pages are usable before the release is
        // tested.
        std::memset(p, 1, size);
        ASSERT_TRUE(mapped(p + size - 1));
        libc::release(p);
        // The first and last byte are both looked up, so that unmapping just a part of the block
        // would show. The pointer serves as an address only and is not read through.
        EXPECT_FALSE(mapped(p)) << size;
        EXPECT_FALSE(mapped(p + size - 1)) << size;
    }
}

// Near SIZE_MAX, adding room for a header or rounding up can wrap: SIZE_MAX - 4000 plus 4095 gives
// 94, and a tiny block would pass for a huge one. 2^62 does not wrap, so there the failed mapping
// itself has to come back as null.
TEST(Allocate, ImpossibleRequestGivesNull) {
    EXPECT_EQ(nullptr, libc::allocate(SIZE_MAX));
    EXPECT_EQ(nullptr, libc::allocate(SIZE_MAX - 4000));
    EXPECT_EQ(nullptr, libc::allocate(std::size_t{1} << 62));
}

}  // namespace
