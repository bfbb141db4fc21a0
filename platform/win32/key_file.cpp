/*
 * Reads redirected standard input a byte at a time; the first failed or empty read sets `ended`,
 * and later calls return Esc without another read.
 */
#include "platform/win32/key_file.hpp"

namespace win32 {

namespace {

constexpr std::uint8_t ESC = 0x1B;

HANDLE keys;
bool ended;

}  // namespace

void takeKeysFrom(HANDLE file) { keys = file; }

bool keysFromFile() { return keys != nullptr; }

std::uint8_t readKeyByte() {
    if (ended) return ESC;
    std::uint8_t byte = 0;
    DWORD read = 0;
    if (!ReadFile(keys, &byte, 1, &read, nullptr) || read == 0) {
        ended = true;
        return ESC;
    }
    return byte;
}

}  // namespace win32
