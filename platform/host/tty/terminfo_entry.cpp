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

// The bytes read in order, as ncurses reads them: a short read takes what
// there is, and the caller decides whether that is a fault.
struct Reader {
    const unsigned char* bytes;
    std::size_t size;
    std::size_t at;

    // The next `count` bytes; whether they were all there.
    bool take(std::size_t count, const unsigned char*& from) {
        from = bytes + at;
        if (count > size - at) {
            at = size;
            return false;
        }
        at += count;
        return true;
    }
    // The padding byte that brings a part of odd length to an even offset.
    void alignAfter(int length) {
        const unsigned char* ignored;
        if (length % 2 != 0) take(1, ignored);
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

bool parseExtended(Reader& in, Entry& e) {
    const unsigned char* header;
    if (!in.take(10, header)) return true;  // no extended section
    e.extendedFlags = word(header);
    e.extendedNumbers = word(header + 2);
    e.extendedStrings = word(header + 4);
    const int used = word(header + 6);
    e.extendedTableSize = word(header + 8);
    const int names = e.extendedFlags + e.extendedNumbers + e.extendedStrings;
    if (e.extendedFlags < 0 || e.extendedNumbers < 0 || e.extendedStrings < 0 || used < 0 ||
        e.extendedTableSize < 0 || names >= MAX_ENTRY / 2)
        return false;
    const unsigned char* flags;
    const unsigned char* numbers;
    const unsigned char* table;
    if (!in.take(static_cast<std::size_t>(e.extendedFlags), flags)) return false;
    in.alignAfter(e.extendedFlags);
    if (!in.take(static_cast<std::size_t>(e.extendedNumbers * e.numberSize), numbers) ||
        !in.take(static_cast<std::size_t>(2 * (e.extendedStrings + names)), e.extendedOffsets) ||
        !in.take(static_cast<std::size_t>(e.extendedTableSize), table))
        return false;
    e.extendedTable = reinterpret_cast<const char*>(table);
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
    Reader in{bytes, size, 0};
    const unsigned char* header;
    if (!in.take(12, header)) return false;
    const int magic = header[0] | header[1] << 8;
    if (magic != MAGIC_16BIT && magic != MAGIC_32BIT) return false;
    e.numberSize = magic == MAGIC_32BIT ? 4 : 2;
    const int namesSize = word(header + 2);
    e.booleanCount = word(header + 4);
    e.numberCount = word(header + 6);
    e.stringCount = word(header + 8);
    e.stringTableSize = word(header + 10);
    if (namesSize < 0 || e.booleanCount < 0 || e.numberCount < 0 || e.stringCount < 0 || e.stringTableSize < 0 ||
        e.booleanCount > STANDARD_FLAGS || e.numberCount > STANDARD_NUMBERS || e.stringCount > STANDARD_STRINGS)
        return false;
    const unsigned char* names;
    in.take(static_cast<std::size_t>(namesSize < MAX_NAMES ? namesSize : MAX_NAMES), names);  // may be short
    if (!in.take(static_cast<std::size_t>(e.booleanCount), e.booleans)) return false;
    in.alignAfter(namesSize + e.booleanCount);
    if (!in.take(static_cast<std::size_t>(e.numberCount * e.numberSize), e.numbers)) return false;
    if (e.stringCount > 0) {
        const unsigned char* table;
        if (!in.take(static_cast<std::size_t>(2 * e.stringCount), e.stringOffsets) ||
            !in.take(static_cast<std::size_t>(e.stringTableSize), table))
            return false;
        e.stringTable = reinterpret_cast<const char*>(table);
    }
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
