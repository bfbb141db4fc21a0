#include "viewer_program/runtime/format.hpp"

#include <asm/unistd.h>
#include <linux/errno.h>

#include "viewer_program/runtime/linux_syscall.hpp"

namespace vrt {

namespace {

// The sink being written: one at a time, as the program has one thread (and
// formats nothing in a signal handler). Not passed along, for smaller calls.
Sink* current;

[[gnu::noinline]] void put(char byte) { current->put(byte); }

[[gnu::noinline]] void repeat(char byte, int count) {
    while (count-- > 0) put(byte);
}

// A field: the sign if any, then zeros, then the body's bytes, with spaces
// before them (or after them, for left) to the width.
[[gnu::noinline]] void emit(const char* body, int length, int zeros, char sign, int width, bool left) {
    if (zeros < 0) zeros = 0;
    int padding = width - (sign != 0) - zeros - length;
    int before = left ? 0 : padding;
    repeat(' ', before);
    repeat(sign, sign != 0);
    repeat('0', zeros);
    while (length-- > 0) put(*body++);
    repeat(' ', padding - before);
}

}  // namespace

void Sink::put(char byte) {
    if (used == room && descriptor >= 0) flush();
    if (used < room) buffer[used++] = byte;
    ++total;
}

long Sink::flush() {
    // After a failed write the rest is dropped: the caller reports the error.
    for (char* next = buffer; used != 0 && descriptor >= 0;) {
        long written = syscall3(__NR_write, descriptor, reinterpret_cast<long>(next), static_cast<long>(used));
        if (written == -EINTR) continue;
        if (written <= 0) descriptor = written < 0 ? static_cast<int>(written) : -EIO;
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
        bool left = false;
        bool zeros = false;
        bool wide = false;  // l, ll or z: 64 bits, as long, long long, size_t and ssize_t all are on x86-64
        int width = 0;
        int precision = -1;  // none; a negative * precision is none too
        int* count = &width;
        // The conversions by what they take: * and the conversions from c
        // to X an argument, d and i a signed one, x and X in base 16.
        const char* kinds = "*cs%diuxX";
        const char* kind;
        unsigned long value = 0;
        // Flags, width, precision and length in the order a well-formed
        // conversion has them (the viewer's are). A '0' after the '.' is
        // taken for the flag too, which a precision makes no matter.
        for (;;) {
            byte = *format++;
            if (byte == '-') left = true;
            else if (byte >= '0' && byte <= '9') {
                if (*count == 0 && byte == '0') zeros = true;
                *count = *count * 10 + (byte - '0');
            } else if (byte == '.') {
                count = &precision;
                precision = 0;
            } else if (byte == 'l' || byte == 'z') wide = true;
            else {
                kind = kinds;
                while (*kind != byte && *kind != 0) ++kind;
                if (*kind == 0 || *kind == '%') break;
                // Every argument of the viewer's conversions, int, unsigned,
                // long, size_t, a pointer or a char, takes one 64-bit slot
                // of the x86-64 argument list: one read for all, each
                // taking the bits it has.
                value = va_arg(arguments, unsigned long);
                if (byte != '*') break;
                *count = static_cast<int>(value);
            }
        }
        if (width < 0) {
            left = true;
            width = -width;
        }
        char sign = 0;
        char digits[20];  // 18446744073709551615: 20 digits
        char* end = digits + sizeof digits;
        char* digit = end;
        int minimumDigits = 0;
        if (*kind == 0) {
            // Not a conversion of the viewer's: written as it stands.
            if (byte == 0) --format;
            emit(start, static_cast<int>(format - start), 0, 0, 0, false);
        } else if (byte == 's') {
            const char* text = reinterpret_cast<const char*>(value);
            // glibc's text for a null string, if the precision lets it whole.
            if (text == nullptr) text = static_cast<unsigned>(precision) >= 6 ? "(null)" : "";
            // Never past the precision: the string need not end within it.
            int length = 0;
            while (static_cast<unsigned>(length) < static_cast<unsigned>(precision) && text[length] != 0) ++length;
            emit(text, length, 0, 0, width, left);
        } else {
            if (kind - kinds < 4) {
                *--digit = static_cast<char>(value);
                if (byte == '%') {
                    // glibc's %% takes no width.
                    *digit = '%';
                    width = 0;
                }
            }
            else {
                bool isSigned = kind - kinds < 6;
                if (!wide) value = isSigned ? static_cast<unsigned long>(static_cast<int>(value)) : static_cast<unsigned>(value);
                if (isSigned && static_cast<long>(value) < 0) {
                    sign = '-';
                    value = -value;
                }
                unsigned base = kind - kinds < 7 ? 10 : 16;
                for (; value != 0; value /= base) {
                    unsigned remainder = value % base;
                    // 'x' - 33 is 'a' - 10, 'X' - 33 is 'A' - 10.
                    *--digit = static_cast<char>(remainder < 10 ? '0' + remainder : remainder + byte - 33);
                }
                // The precision is the least number of digits (1 by default,
                // so that 0 is "0", and none for "%.0d" of 0); the '0' flag
                // fills the width with zeros when there is no precision and
                // no '-'.
                if (precision < 0) precision = zeros && !left ? width - (sign != 0) : 1;
                minimumDigits = precision - static_cast<int>(end - digit);
            }
            emit(digit, static_cast<int>(end - digit), minimumDigits, sign, width, left);
        }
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
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    return Sink{const_cast<char*>(text), length, descriptor, length, length}.flush();
}

}  // namespace vrt
