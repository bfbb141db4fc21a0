#pragma once
// A compiled terminfo description (term(5)), read as ncurses reads it: the
// header, the booleans, numbers and strings at their standard positions, and
// the extended section that names user-defined capabilities (Ss). An entry
// points into the bytes it was read from and copies nothing, so it is valid
// as long as they are.
#include <cstddef>
#include <cstdint>

namespace terminfo {

// The standard positions of the capabilities the host reads, by their
// terminfo names.
enum Flag : std::uint8_t { am = 1, xenl = 4, gn = 6, hc = 7, bce = 28 };
enum Number : std::uint8_t { colors = 13 };
enum String : std::uint16_t {
    csr = 3, hpa = 8, cup = 10, civis = 13, cnorm = 16, smcup = 28, ech = 37, rmcup = 40,
    kdch1 = 59, kcud1 = 61, kf1 = 66, kf10 = 67, kf2 = 68, kf3 = 69, kf4 = 70, kf5 = 71, kf6 = 72,
    kf7 = 73, kf8 = 74, kf9 = 75, khome = 76, kich1 = 77, kcub1 = 79,
    knp = 81, kpp = 82, kcuf1 = 83, kcuu1 = 87, rmkx = 88, smkx = 89, indn = 109, kend = 164,
    kf11 = 216, kf12 = 217, kmous = 355,
};

// Where each part of a description lies in its bytes; counts as the header gives them.
struct Entry {
    const unsigned char* booleans;
    const unsigned char* numbers;
    const unsigned char* stringOffsets;
    const char* stringTable;
    const unsigned char* extendedOffsets;  // the extended strings', then every extended name's
    const char* extendedTable;
    int booleanCount, numberCount, stringCount, stringTableSize;
    int numberSize;  // 2 in the first format, 4 in the one with 32-bit numbers
    int extendedFlags, extendedNumbers, extendedStrings, extendedTableSize;
    int namesStart;  // where the names begin in the extended table, behind the strings
};

// Whether `bytes` hold a description that ncurses would load (the header's
// counts within its limits, every part present); on success `entry` shows
// where its parts lie. Nothing outside the `size` bytes is ever read.
bool parseEntry(const unsigned char* bytes, std::size_t size, Entry& entry);

// Boolean `index` as tigetflag gives it: 1 when set, 0 when absent or cancelled.
int flagOf(const Entry& entry, int index);
// The value of number `index`, -1 when absent or cancelled.
int numberOf(const Entry& entry, int index);
// String `index`, null when absent, cancelled or not within the table.
const char* stringOf(const Entry& entry, int index);
// The extended string capability called `name`, null when there is none.
const char* extendedString(const Entry& entry, const char* name);

}  // namespace terminfo
