#pragma once
// Formatted output as the viewer program's own C library makes it: the
// printf family's conversions that the viewer uses, byte for byte as glibc
// writes them, into a string or onto a file descriptor.
#include <cstdarg>
#include <cstddef>

namespace libc {

// Where formatted bytes go: a buffer of `room` bytes. A sink with a
// descriptor writes the buffer out when it is full, so that output of any
// length passes through a small buffer; a sink without one (-1) keeps the
// first `room` bytes and only counts the rest.
struct Sink {
    char* buffer;
    std::size_t room;
    long descriptor;        // a failed write leaves the kernel's result (-errno) here
    std::size_t used = 0;
    std::size_t total = 0;  // every byte given, kept or not

    // Writes out what the buffer holds: the bytes given, or the failed
    // write's -errno.
    long flush();
};

// Formats as glibc's vprintf does for %s, %c, %d, %i, %u, %x, %X and %%, with
// the length modifiers l, ll and z, the flags '-' and '0', a width and a
// precision (digits or *). Any other conversion is written out as it stands
// in the format (glibc's own output for those differs; the viewer has none).
// One sink at a time: the program has one thread and formats nothing in a
// signal handler.
void formatTo(Sink& sink, const char* format, std::va_list arguments);

// vsnprintf's contract: at most size - 1 bytes and a NUL (nothing when size
// is 0); the length of the whole output.
int formatToString(char* buffer, std::size_t size, const char* format, std::va_list arguments);

// Formats onto a descriptor, a line in one write(2), retrying interrupted and
// partial writes: the bytes written, or the kernel's result (-errno).
long formatToDescriptor(int descriptor, const char* format, std::va_list arguments);

// A string onto a descriptor, in one write(2) if the kernel takes it whole:
// its length, or the kernel's result (-errno).
long writeString(int descriptor, const char* text);

}  // namespace libc
