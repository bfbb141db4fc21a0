// The viewer on a document file: its command tail and its image as the core's
// port gives them, the console taken over and given back.
#include <windows.h>

#include <cstdint>

#include "core/services.hpp"
#include "core/viewer/viewer.hpp"
#include "codec/cp437.hpp"
#include "platform/win32/console_session.hpp"
#include "platform/win32/own_image.hpp"
#include "platform/win32/pc_state.hpp"
#include "platform/win32/program.hpp"
#include "platform/win32/standard_error.hpp"

namespace {

constexpr DWORD PATH_LENGTH = 1024;
constexpr unsigned TAIL_LONGEST = 126;

std::uint8_t programPrefix[256];
win32::LoadedImage loaded;

// The command line after the program's name, as DOS keeps a command tail:
// its length at 80h, the text in code page 437 (from the blank that ends
// the name), CR.
void setCommandTail(const wchar_t* line) {
    // The program's name as Windows reads it: to its closing quote when it
    // starts with one, else to the first blank.
    if (*line == L'"') {
        for (++line; *line != 0 && *line != L'"'; ++line) {
        }
        if (*line == L'"') ++line;
    } else {
        while (*line != 0 && *line != L' ' && *line != L'\t') ++line;
    }
    unsigned length = 0;
    for (; line[length] != 0 && length < TAIL_LONGEST; ++length) {
        std::uint8_t byte;
        programPrefix[0x81 + length] = cp437::fromUnicode(line[length], byte) ? byte : '?';
    }
    programPrefix[0x80] = static_cast<std::uint8_t>(length);
    programPrefix[0x81 + length] = 0x0D;
}

// The name a person knows the document by: its file's name without the folder or ".EXE".
void documentName(const wchar_t* path, wchar_t* name, unsigned room) {
    const wchar_t* start = path;
    for (const wchar_t* p = path; *p != 0; ++p)
        if (*p == L'\\' || *p == L'/' || *p == L':') start = p + 1;
    unsigned n = 0;
    for (; start[n] != 0 && n + 1 < room; ++n) name[n] = start[n];
    name[n] = 0;
    if (n > 4 && name[n - 4] == L'.') name[n - 4] = 0;
}

}  // namespace

namespace psp {
std::uint8_t* bytes() { return programPrefix; }
}  // namespace psp

namespace image {
const std::uint8_t* header() { return loaded.bytes; }
const std::uint8_t* firstRecord() { return loaded.bytes + loaded.recordsOffset; }
}  // namespace image

namespace win32 {

bool consoleHasMouse() {
    DWORD buttons = 0;
    return GetNumberOfConsoleMouseButtons(&buttons) && buttons > 0;
}

int runDocument(const wchar_t* path, const wchar_t* commandLine, bool mouse) {
    loaded = loadImage(path);
    if (!loaded.verdict.sound()) {
        char fault[documentfile::FAULT_LINE_ROOM];
        documentfile::describeFault(loaded.verdict, fault);
        win32::sayOnStandardError("This program's document is damaged: ");
        win32::sayOnStandardError(fault);
        win32::sayOnStandardError(".\r\n");
        return 1;
    }
    if (loaded.bytes == nullptr) {
        win32::sayOnStandardError("This program carries no document it can show, or its document is damaged.\r\n");
        return 1;
    }
    setCommandTail(commandLine);
    wchar_t title[PATH_LENGTH];
    documentName(path, title, PATH_LENGTH);
    if (!beginSession(title)) return 1;
    resetPc(mouse);
    core::runViewer();
}

}  // namespace win32
