#pragma once
// The name a text copy goes to. A copy never takes the place of a file that
// is there: while the header's name is taken, the copy goes to the same
// name with the extension 1, 2 ... 999 (README.TXT, README.1, README.2),
// which stays a DOS 8.3 name.
#include <cstdint>

namespace core {

constexpr std::uint16_t LAST_COPY_NUMBER = 999;

struct CopyName {
    char text[13];  // at most 8 + '.' + 3 characters, then 00h
};

// Number 0 is the header's name itself; the name is spelt as the header
// spells it (DOS keeps it in capitals).
CopyName copyName(const char* headerName, std::uint16_t number);

}  // namespace core
