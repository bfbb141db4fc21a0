#include "platform/host/tty/terminfo_entry.hpp"

#include <cstring>

namespace terminfo {

namespace {

constexpr int MAGIC_16BIT = 0432;
constexpr int MAGIC_32BIT = 01036;
// The standard capabilities of ncurses 6: a file that claims more is refused.
constexpr int STANDARD_FLAGS = 44;
constexpr int STANDARD_NUMBERS = 39;
constexpr int STANDARD_STRINGS = 414;
constexpr int MAX_NAMES = 512;
constexpr int MAX_ENTRY = 32768;

int word(const unsigned char* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

// The bytes read in order, as ncurses reads them: a part cut short by the
// end of the file is read to the end, and the caller decides whether that
// is a fault.
struct Reader {
    const unsigned char* at;
    const unsigned char* end;

    // The next `count` bytes, or null when the file ends first.
    const unsigned char* take(int count) {
        const unsigned char* from = at;
        if (count > end - at) {
            at = end;
            return nullptr;
        }
        at += count;
        return from;
    }
    // The padding byte that brings a part of odd length to an even offset.
    void alignAfter(int length) {
        if (length % 2 != 0) take(1);
    }
};

// Entry `index` of a table of 16-bit offsets into `table`: a string only when
// the offset lies inside it and the string ends there too.
const char* stringAt(const unsigned char* offsets, int index, const char* table, int size) {
    const int offset = word(offsets + 2 * index);
    if (offset < 0 || offset >= size) return nullptr;
    if (std::memchr(table + offset, '\0', static_cast<std::size_t>(size - offset)) == nullptr) return nullptr;
    return table + offset;
}

// The extended section, when there is one: its header, flags, numbers, the
// offsets of its strings and of every name, then the table they point into.
bool parseExtended(Reader& in, Entry& e) {
    const unsigned char* header = in.take(10);
    if (header == nullptr) return true;
    int counts[5];
    for (int i = 0; i < 5; ++i)
        if ((counts[i] = word(header + 2 * i)) < 0) return false;
    e.extendedFlags = counts[0];
    e.extendedNumbers = counts[1];
    e.extendedStrings = counts[2];
    e.extendedTableSize = counts[4];
    const int names = e.extendedFlags + e.extendedNumbers + e.extendedStrings;
    if (names >= MAX_ENTRY / 2 || in.take(e.extendedFlags) == nullptr) return false;
    in.alignAfter(e.extendedFlags);
    e.extendedOffsets = nullptr;
    if (in.take(e.extendedNumbers * e.numberSize) == nullptr ||
        (e.extendedOffsets = in.take(2 * (e.extendedStrings + names))) == nullptr ||
        (e.extendedTable = reinterpret_cast<const char*>(in.take(e.extendedTableSize))) == nullptr)
        return false;
    // The names follow the strings' values, which lie in the table in order.
    for (int i = 0; i < e.extendedStrings; ++i) {
        const char* value = stringAt(e.extendedOffsets, i, e.extendedTable, e.extendedTableSize);
        if (value != nullptr) e.namesStart += static_cast<int>(std::strlen(value)) + 1;
    }
    if (e.namesStart > e.extendedTableSize) e.namesStart = e.extendedTableSize;
    return true;
}

}  // namespace

bool parseEntry(const unsigned char* bytes, std::size_t size, Entry& e) {
    e = Entry{};
    Reader in{bytes, bytes + size};
    const unsigned char* header = in.take(12);
    if (header == nullptr) return false;
    const int magic = header[0] | header[1] << 8;
    if (magic != MAGIC_16BIT && magic != MAGIC_32BIT) return false;
    e.numberSize = magic == MAGIC_32BIT ? 4 : 2;
    int counts[5];
    for (int i = 0; i < 5; ++i)
        if ((counts[i] = word(header + 2 + 2 * i)) < 0) return false;
    const int namesSize = counts[0];
    e.booleanCount = counts[1];
    e.numberCount = counts[2];
    e.stringCount = counts[3];
    e.stringTableSize = counts[4];
    if (e.booleanCount > STANDARD_FLAGS || e.numberCount > STANDARD_NUMBERS || e.stringCount > STANDARD_STRINGS)
        return false;
    in.take(namesSize < MAX_NAMES ? namesSize : MAX_NAMES);  // a name cut short is no fault
    if ((e.booleans = in.take(e.booleanCount)) == nullptr) return false;
    in.alignAfter(namesSize + e.booleanCount);
    if ((e.numbers = in.take(e.numberCount * e.numberSize)) == nullptr) return false;
    if (e.stringCount > 0 && ((e.stringOffsets = in.take(2 * e.stringCount)) == nullptr ||
                              (e.stringTable = reinterpret_cast<const char*>(in.take(e.stringTableSize))) == nullptr))
        return false;
    in.alignAfter(e.stringTableSize);
    return parseExtended(in, e);
}

int flagOf(const Entry& e, int index) {
    // ncurses takes anything but 1 (a cancelled -2 among them) as false.
    return index < e.booleanCount && e.booleans[index] == 1 ? 1 : 0;
}

int numberOf(const Entry& e, int index) {
    if (index >= e.numberCount) return -1;
    const unsigned char* p = e.numbers + index * e.numberSize;
    const int value = e.numberSize == 2 ? word(p) : static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 |
                                                                              static_cast<std::uint32_t>(p[3]) << 24);
    return value < 0 ? -1 : value;
}

const char* stringOf(const Entry& e, int index) {
    if (index >= e.stringCount) return nullptr;
    return stringAt(e.stringOffsets, index, e.stringTable, e.stringTableSize);
}

const char* extendedString(const Entry& e, const char* name) {
    const int firstName = e.extendedFlags + e.extendedNumbers;
    const unsigned char* nameOffsets = e.extendedOffsets + 2 * e.extendedStrings;
    for (int i = 0; i < e.extendedStrings; ++i) {
        const char* candidate = stringAt(nameOffsets, firstName + i, e.extendedTable + e.namesStart,
                                         e.extendedTableSize - e.namesStart);
        if (candidate != nullptr && std::strcmp(candidate, name) == 0)
            return stringAt(e.extendedOffsets, i, e.extendedTable, e.extendedTableSize);
    }
    return nullptr;
}

}  // namespace terminfo
