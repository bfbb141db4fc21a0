// malloc, free and the string functions under their libc names, for the
// viewer program alone (a test program links glibc's).
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "viewer_program/libc/allocate.hpp"
#include "viewer_program/libc/error_number.hpp"
#include "viewer_program/libc/strings.hpp"

// Kept whole through link-time optimisation: the compiler writes calls of
// the string functions (copies, fills, the lengths of literals) only as it
// generates code, after it would have dropped them as unused.
extern "C" {

void* malloc(size_t size) noexcept {
    void* block = libc::allocate(size);
    if (block == nullptr) libc::errorNumber() = ENOMEM;
    return block;
}
void free(void* block) noexcept { libc::release(block); }

// memcpy is memmove: a forward copy serves both.
[[gnu::used]] void* memcpy(void* destination, const void* source, size_t n) noexcept {
    return libc::copyBytes(destination, source, n);
}
[[gnu::used]] void* memmove(void* destination, const void* source, size_t n) noexcept {
    return libc::copyBytes(destination, source, n);
}
[[gnu::used]] void* memset(void* destination, int byte, size_t n) noexcept { return libc::fillBytes(destination, byte, n); }
[[gnu::used]] int memcmp(const void* a, const void* b, size_t n) noexcept { return libc::compareBytes(a, b, n); }
[[gnu::used]] size_t strlen(const char* string) noexcept { return libc::stringLength(string); }
int strcmp(const char* a, const char* b) noexcept { return libc::compareStrings(a, b); }

}  // extern "C"

// glibc's header declares these for C++ as overloads by constness, each
// named as the one C function: defining the const one defines that function.
const void* memchr(const void* bytes, int byte, size_t n) noexcept { return libc::findByte(bytes, byte, n); }
const char* strchr(const char* string, int c) noexcept { return libc::findChar(string, c); }
const char* strrchr(const char* string, int c) noexcept { return libc::findLastChar(string, c); }
