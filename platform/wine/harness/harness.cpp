// HARNESS.EXE SCRIPT: the Windows console viewer (platform/win32/) played
// from a key script as `selfdoc run` plays the viewer on the emulated PC, as
// the DOS key player plays the DOS program. It reads the script (the DOS
// player's format), makes the console 80 x 25, runs the viewer on the
// script's document file, and at every wait for input writes the screen to
// the trace and the next arrival into the console input.
#include <windows.h>

#include "codec/cp437.hpp"
#include "platform/dosbox/player/wire_format.hpp"
#include "platform/wine/harness/key_player.hpp"
#include "platform/wine/harness/trace_writer.hpp"
#include "platform/win32/console_session.hpp"
#include "platform/win32/observer.hpp"
#include "platform/win32/program.hpp"
#include "platform/win32/standard_error.hpp"

namespace {

using namespace playerwire;

std::uint8_t script[SCRIPT_LIMIT];
bool printerFails;

// The first word after the program's name.
void argument(const wchar_t* line, wchar_t* out, unsigned room) {
    bool quoted = false;
    for (; *line != 0 && (quoted || *line != L' '); ++line)
        if (*line == L'"') quoted = !quoted;
    while (*line == L' ') ++line;
    unsigned n = 0;
    for (; line[n] != 0 && line[n] != L' ' && n + 1 < room; ++n) out[n] = line[n];
    out[n] = 0;
}

bool readScript(const wchar_t* path, DWORD& size) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool read = ReadFile(file, script, sizeof script, &size, nullptr);
    CloseHandle(file);
    if (!read || size < SCRIPT_HEADER_BYTES) return false;
    for (unsigned i = 0; i < sizeof SCRIPT_MAGIC; ++i)
        if (script[i] != static_cast<std::uint8_t>(SCRIPT_MAGIC[i])) return false;
    return true;
}

// The console the size of the PC screen, so that nothing lies around it.
void fitConsole() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const SMALL_RECT window{0, 0, 79, 24};
    SetConsoleWindowInfo(out, TRUE, &window);
    SetConsoleScreenBufferSize(out, COORD{80, 25});
    SetConsoleWindowInfo(out, TRUE, &window);
}

}  // namespace

namespace win32::observe {

void consoleOutput(const std::uint8_t* bytes, std::uint16_t count) { harness::traceBytes(TAG_STDOUT, bytes, count); }

void waiting() {
    harness::traceWait();
    if (harness::playNextArrival(GetStdHandle(STD_INPUT_HANDLE))) return;
    harness::traceEnd(STOPPED, 0);
    endSession();
    ExitProcess(0);
}

PrinterWrite printing(const std::uint8_t* bytes, std::uint16_t count) {
    if (printerFails) return PrinterWrite::refused;
    harness::traceBytes(TAG_PRINTER, bytes, count);
    return PrinterWrite::taken;
}

void ended(std::uint8_t code) { harness::traceEnd(ENDED, code); }

}  // namespace win32::observe

extern "C" [[noreturn]] void harnessEntry() {
    wchar_t path[PATH_BYTES + 1];
    argument(GetCommandLineW(), path, PATH_BYTES + 1);
    DWORD size = 0;
    if (!readScript(path, size)) {
        win32::sayOnStandardError("HARNESS: cannot read the script\r\n");
        ExitProcess(2);
    }
    const std::uint8_t flags = script[8];
    const std::uint8_t tailLength = script[9] > TAIL_BYTES ? TAIL_BYTES : script[9];
    const char* program = reinterpret_cast<const char*>(script + 10 + TAIL_BYTES);
    const char* tracePath = program + PATH_BYTES;
    const std::uint8_t* arrivals = script + SCRIPT_HEADER_BYTES;
    const std::uint16_t arrivalCount = static_cast<std::uint16_t>(arrivals[-2] | (arrivals[-1] << 8));
    if (!harness::openTrace(tracePath)) {
        win32::sayOnStandardError("HARNESS: cannot create the trace\r\n");
        ExitProcess(2);
    }
    printerFails = (flags & FLAG_PRINTER_FAILS) != 0;
    harness::loadArrivals(arrivals, arrivalCount, size - SCRIPT_HEADER_BYTES);

    // The viewer's command line: a name, then the tail as DOS keeps it.
    // The name quoted, so that a tail without a blank in front stays the tail.
    wchar_t line[10 + TAIL_BYTES + 1] = L"\"HARNESS\"";
    unsigned n = 9;
    for (unsigned i = 0; i < tailLength; ++i) {
        const std::uint8_t byte = script[10 + i];
        line[n++] = static_cast<wchar_t>(byte < 0x80 ? byte : cp437::toUnicode(byte));
    }
    line[n] = 0;
    wchar_t document[PATH_BYTES + 1];
    unsigned k = 0;
    for (; program[k] != 0 && k < PATH_BYTES; ++k) document[k] = static_cast<wchar_t>(program[k]);
    document[k] = 0;

    fitConsole();
    const bool mouse = (flags & FLAG_MOUSE) != 0;
    if (mouse) harness::placeMouse(GetStdHandle(STD_INPUT_HANDLE));
    win32::runDocument(document, line, mouse);
    win32::sayOnStandardError("HARNESS: the document cannot be shown\r\n");
    ExitProcess(2);
}
