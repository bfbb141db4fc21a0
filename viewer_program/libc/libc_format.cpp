// The printf family, fputs, strerror and stderr under their libc names, for
// the viewer program alone (a test program links glibc's).
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "viewer_program/libc/error_number.hpp"
#include "viewer_program/libc/format.hpp"
#include "viewer_program/libc/messages.hpp"

// A stream of this library is its descriptor's number: the viewer writes
// only to standard error through stdio. The pointer never changes, so it
// goes with the data made read-only at start rather than with writable
// initialised data, of which the program has none.
[[gnu::section(".data.rel.ro.stderr")]] FILE* stderr = reinterpret_cast<FILE*>(2);

namespace {

int descriptorOf(FILE* stream) { return static_cast<int>(reinterpret_cast<long>(stream)); }

}  // namespace

// The variadic functions take no floating-point arguments: without the
// vector registers their prologues need not save them.
extern "C" {

[[gnu::target("general-regs-only")]] int snprintf(char* __restrict buffer, size_t size,
                                                  const char* __restrict format, ...) noexcept {
    va_list arguments;
    va_start(arguments, format);
    int length = libc::formatToString(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

int vsnprintf(char* __restrict buffer, size_t size, const char* __restrict format, va_list arguments) noexcept {
    return libc::formatToString(buffer, size, format, arguments);
}

[[gnu::target("general-regs-only")]] int fprintf(FILE* __restrict stream, const char* __restrict format, ...) {
    va_list arguments;
    va_start(arguments, format);
    long written = libc::formatToDescriptor(descriptorOf(stream), format, arguments);
    va_end(arguments);
    return static_cast<int>(libc::setErrorFrom(written));
}

// glibc's fputs gives 1 on success.
int fputs(const char* __restrict text, FILE* __restrict stream) {
    return libc::setErrorFrom(libc::writeString(descriptorOf(stream), text)) < 0 ? EOF : 1;
}

char* strerror(int number) noexcept { return libc::errorText(number); }

}  // extern "C"
