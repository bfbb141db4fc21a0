// Arbitrary bytes as a compiled terminfo description. The reader must never
// read outside them: every capability it gives lies, with its end, within
// the bytes, whatever the header claims.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/host/tty/terminfo_entry.hpp"

namespace {

void checkWithin(const char* value, const std::uint8_t* data, std::size_t size) {
    if (value == nullptr) return;
    const char* begin = reinterpret_cast<const char*>(data);
    if (value < begin || value >= begin + size) std::abort();
    if (value + std::strlen(value) >= begin + size) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    terminfo::Entry entry;
    if (!terminfo::parseEntry(data, size, entry)) return 0;
    for (int i = 0; i < 44; ++i)
        if (terminfo::flagOf(entry, i) > 1) std::abort();
    for (int i = 0; i < 39; ++i)
        if (terminfo::numberOf(entry, i) < -1) std::abort();
    for (int i = 0; i < 414; ++i) checkWithin(terminfo::stringOf(entry, i), data, size);
    static const char* const NAMES[] = {"Ss", "Se", "AX", "XT", "Smulx", ""};
    for (const char* name : NAMES)
        checkWithin(terminfo::extendedString(entry, name), data, size);
    return 0;
}
