// The Windows console program's entry, called by Windows with no C runtime
// in between: the program links none (kernel32 and winspool are all it needs).
#include <windows.h>

#include "platform/win32/program.hpp"

namespace {
constexpr DWORD PATH_LENGTH = 1024;
}  // namespace

extern "C" [[noreturn]] void programEntry() {
    static wchar_t path[PATH_LENGTH];
    const DWORD length = GetModuleFileNameW(nullptr, path, PATH_LENGTH);
    if (length == 0 || length == PATH_LENGTH) ExitProcess(1);
    ExitProcess(static_cast<UINT>(win32::runDocument(path, GetCommandLineW(), win32::consoleHasMouse())));
}
