#pragma once
// The one rule for the name of a file a DOS program creates, on every
// machine: the text copy goes into the current directory and nowhere else,
// so its name is plain: not empty, not . or .., and without / \ : or NUL
// (a name the document carries must not reach another directory or drive).
// Freestanding, for the DOS program as for the hosts.
#include <cstddef>

constexpr bool isPlainFileName(const char* name, std::size_t length) {
    if (length == 0) return false;
    if (name[0] == '.' && (length == 1 || (length == 2 && name[1] == '.'))) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = name[i];
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    }
    return true;
}
