#pragma once
// Standard input redirected from a file or a pipe (DOC.EXE /s < keys): DOS
// reads the keys from it and never from the keyboard, keeps reporting a key
// waiting even at its end, and the viewer takes that end as Esc, as often
// as it asks, so that every run on a key file ends.
#include <windows.h>

#include <cstdint>

namespace win32 {

// From now on the keys come from `file`.
void takeKeysFrom(HANDLE file);
bool keysFromFile();
std::uint8_t readKeyByte();

}  // namespace win32
