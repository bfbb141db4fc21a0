#pragma once
// The one rule for the name of a file a DOS program creates, on every
// machine: the text copy goes into a file in the current directory and
// nowhere else, so its name is plain: not empty, not . or .., without
// / \ : or NUL (no other directory or drive), and not a DOS device (CON,
// PRN, AUX, NUL, COM1-4, LPT1-3, CLOCK$, with any extension), which DOS
// would open in place of a file. Nor does it hold a control byte (01h-1Fh,
// 7Fh), which a terminal listing the folder would act on, or begin with
// '-', which a command given the name would take for an option.
// Freestanding, for the DOS program as for the hosts.
#include <cstddef>

namespace plainname {

constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the name before its first dot is `device`, in any case.
constexpr bool namesDevice(const char* name, std::size_t length, const char* device) {
    std::size_t i = 0;
    for (; device[i] != '\0'; ++i) {
        if (i == length || upper(name[i]) != device[i]) return false;
    }
    return i == length || name[i] == '.';
}

}  // namespace plainname

constexpr bool isPlainFileName(const char* name, std::size_t length) {
    if (length == 0) return false;
    if (name[0] == '.' && (length == 1 || (length == 2 && name[1] == '.'))) return false;
    if (name[0] == '-') return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = name[i];
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    // One string of names rather than a table of pointers: nothing for a
    // loader to relocate.
    constexpr const char* DEVICES = "CON\0PRN\0AUX\0NUL\0COM1\0COM2\0COM3\0COM4\0LPT1\0LPT2\0LPT3\0CLOCK$\0";
    for (const char* device = DEVICES; *device != '\0';) {
        if (plainname::namesDevice(name, length, device)) return false;
        while (*device++ != '\0') {
        }
    }
    return true;
}
