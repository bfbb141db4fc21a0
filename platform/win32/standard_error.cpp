/*
 * Counts the bytes before the closing zero and passes them to WriteFile in one unbuffered call.
 */
#include "platform/win32/standard_error.hpp"

#include <windows.h>

namespace win32 {

void sayOnStandardError(const char* text) {
    DWORD length = 0;
    while (text[length] != '\0') ++length;
    DWORD done;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, length, &done, nullptr);
}

}  // namespace win32
