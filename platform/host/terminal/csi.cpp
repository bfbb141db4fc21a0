/*
 * Appends decimal numbers and control sequences to a string, filling the digits from the back of a
 * small buffer.
 */
#include "platform/host/terminal/csi.hpp"

namespace terminal {

void appendNumber(std::string& out, unsigned n) {
    // Enough for 4294967295, the largest 32-bit value.
    char text[10];
    char* start = text + sizeof text;
    // Runs once even for 0, which gives "0".
    do {
        *--start = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    out.append(start, text + sizeof text);
}

void appendCsi(std::string& out, unsigned n, char final) {
    out += "\x1b[";
    if (n != 1) appendNumber(out, n);
    out += final;
}

}  // namespace terminal
