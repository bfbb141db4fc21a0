#pragma once
// The viewer program's string functions, as libc's memcpy, memmove, memset,
// memcmp, memchr, strlen, strcmp, strchr and strrchr. findByte reads whole
// aligned 16-byte blocks, so it may read up to 15 bytes before or after the
// bytes it is given, never into another such block (and so never into
// another page).
#include <cstddef>

namespace libc {

// memmove: copies n bytes from source to destination, which may overlap.
void* copyBytes(void* destination, const void* source, std::size_t n);
void* fillBytes(void* destination, int byte, std::size_t n);
int compareBytes(const void* a, const void* b, std::size_t n);
void* findByte(const void* bytes, int byte, std::size_t n);
std::size_t stringLength(const char* string);
int compareStrings(const char* a, const char* b);
char* findChar(const char* string, int c);
char* findLastChar(const char* string, int c);

}  // namespace libc
