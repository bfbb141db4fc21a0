#include "viewer_program/libc/format.hpp"

#include <asm/unistd.h>
#include <linux/errno.h>

#include "viewer_program/libc/linux_syscall.hpp"
#include "viewer_program/libc/strings.hpp"

namespace libc {

namespace {

// The sink being written: one at a time, as the program has one thread (and
// formats nothing in a signal handler). Not passed along, for smaller calls.
Sink* current;

// The byte `count` times (none for a count below 1).
[[gnu::noinline]] void put(char byte, int count = 1) {
    for (Sink& sink = *current; count > 0; --count) {
        if (sink.used == sink.room && sink.descriptor >= 0) sink.flush();
        if (sink.used < sink.room) sink.buffer[sink.used++] = byte;
        ++sink.total;
    }
}

}  // namespace

long Sink::flush() {
    // A failed write ends the loop (what it does to next and used is then of
    // no matter) and drops the rest: the caller reports the error.
    for (char* next = buffer; used != 0 && descriptor >= 0;) {
        long written = syscall3(__NR_write, descriptor, reinterpret_cast<long>(next), static_cast<long>(used));
        if (written == -EINTR) continue;
        if (written <= 0) descriptor = written < 0 ? written : -EIO;
        next += written;
        used -= written;
    }
    used = 0;
    return descriptor < 0 ? descriptor : static_cast<long>(total);
}

void formatTo(Sink& sink, const char* format, std::va_list arguments) {
    current = &sink;
    for (char byte; (byte = *format++) != 0;) {
        if (byte != '%') {
            put(byte);
            continue;
        }
        const char* start = format - 1;
        enum { left = 1, zeros = 2, wide = 4 };  // wide: l, ll or z, 64 bits on x86-64
        unsigned flags = 0;
        int counts[2] = {0, -1};  // the width, the precision (none, and none if * gives one below 0)
        int* count = counts;
        // The conversions by what they take: * and those before % an
        // argument, d and i a signed one, x and X in base 16.
        const char* kinds = "*csdiuxX%";
        int kind;
        unsigned long value = 0;
        // Flags, width, precision and length in the order a well-formed
        // conversion has them (the viewer's are). A '0' after the '.' is
        // taken for the flag too, which a precision makes no matter.
        for (;;) {
            byte = *format++;
            unsigned digit = static_cast<unsigned>(byte - '0');
            if (byte == '-') flags |= left;
            else if (digit <= 9) {
                if ((*count | digit) == 0) flags |= zeros;
                *count = *count * 10 + digit;
            } else if (byte == '.') *(count = counts + 1) = 0;
            else if (byte == 'l' || byte == 'z') flags |= wide;
            else {
                for (kind = 0; kinds[kind] != byte && kinds[kind] != 0;) ++kind;
                if (kind >= 8) break;
                // Every argument of the viewer's conversions, int, unsigned,
                // long, size_t, a pointer or a char, takes one 64-bit slot
                // of the x86-64 argument list: one read for all, each
                // taking the bits it has.
                value = va_arg(arguments, unsigned long);
                if (byte != '*') break;
                *count = static_cast<int>(value);
            }
        }
        int width = counts[0];
        int precision = counts[1];
        if (width < 0) {
            flags |= left;
            width = -width;
        }
        char digits[20];  // 18446744073709551615: 20 digits
        char* end = digits + sizeof digits;
        const char* body = end;
        int length;
        int zeroCount = 0;
        char sign = 0;
        if (kind >= 8) {
            // %% is its second %. Any other conversion is not one of the
            // viewer's: written as it stands.
            if (byte == '%') start = format - 1;
            if (byte == 0) --format;
            body = start;
            length = static_cast<int>(format - start);
            width = 0;
        } else if (byte == 's') {
            body = reinterpret_cast<const char*>(value);
            // glibc's text for a null string, if the precision lets it whole.
            if (body == nullptr) body = static_cast<unsigned>(precision) >= 6 ? "(null)" : "";
            // Never past the precision: the string need not end within it.
            for (length = 0; static_cast<unsigned>(length) < static_cast<unsigned>(precision) && body[length] != 0;)
                ++length;
        } else {
            char* digit = end;
            if (kind < 3) *--digit = static_cast<char>(value);
            else {
                // An int's or unsigned's bits at the top, so that the sign
                // and the magnitude come out of the same code as a long's.
                int shift = flags & wide ? 0 : 32;
                value <<= shift;
                if (kind < 5 && static_cast<long>(value) < 0) {
                    sign = '-';
                    value = -value;
                }
                value >>= shift;
                unsigned base = kind < 6 ? 10 : 16;
                for (; value != 0; value /= base) {
                    unsigned remainder = value % base;
                    // 'x' - 33 is 'a' - 10, 'X' - 33 is 'A' - 10.
                    *--digit = static_cast<char>(remainder < 10 ? '0' + remainder : remainder + byte - 33);
                }
                // The precision is the least number of digits (1 by default,
                // so that 0 is "0", and none for "%.0d" of 0); the '0' flag
                // fills the width with zeros when there is no precision and
                // no '-'.
                if (precision < 0) precision = (flags & (left | zeros)) == zeros ? width - (sign != 0) : 1;
                zeroCount = precision - static_cast<int>(end - digit);
                if (zeroCount < 0) zeroCount = 0;
            }
            body = digit;
            length = static_cast<int>(end - digit);
        }
        // The sign if any, then zeros, then the body's bytes, with spaces
        // before them (or after them, for '-') to the width.
        int padding = width - (sign != 0) - zeroCount - length;
        if ((flags & left) == 0) {
            put(' ', padding);
            padding = 0;
        }
        put(sign, sign != 0);
        put('0', zeroCount);
        while (length-- > 0) put(*body++);
        put(' ', padding);
    }
}

int formatToString(char* buffer, std::size_t size, const char* format, std::va_list arguments) {
    Sink sink{buffer, size - (size != 0), -1};
    formatTo(sink, format, arguments);
    if (size != 0) buffer[sink.used] = 0;
    // glibc fails with EOVERFLOW past INT_MAX bytes; the viewer's are short.
    return static_cast<int>(sink.total);
}

long formatToDescriptor(int descriptor, const char* format, std::va_list arguments) {
    char buffer[256];
    Sink sink{buffer, sizeof buffer, descriptor};
    formatTo(sink, format, arguments);
    return sink.flush();
}

long writeString(int descriptor, const char* text) {
    const std::size_t length = stringLength(text);
    return Sink{const_cast<char*>(text), length, descriptor, length, length}.flush();
}

}  // namespace libc
