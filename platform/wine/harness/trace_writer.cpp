/*
 * Writes a run as a stream of tagged records: output bytes as they come, and the screen state at
 * each wait and at the end. openTrace has to succeed first, since the other functions write to the
 * one handle it sets; traceEnd comes last and closes it. The visible cells are read back from the
 * console itself, so the trace holds what was displayed and not merely what `pc` says.
 */
#include "platform/wine/harness/trace_writer.hpp"

#include "codec/cp437.hpp"
#include "platform/dosbox/player/wire_format.hpp"
#include "platform/win32/pc_state.hpp"

namespace harness {

namespace {

HANDLE trace = INVALID_HANDLE_VALUE;
std::uint8_t video[playerwire::FINAL_VIDEO_BYTES];

void put(const void* bytes, DWORD count) {
    DWORD done;
    WriteFile(trace, bytes, count, &done, nullptr);
}

// The 80 x 25 cells of the active screen buffer, in code page 437.
void readConsoleCells(HANDLE buffer, const SMALL_RECT& window) {
    static CHAR_INFO cells[win32::ROWS * win32::COLS];
    SMALL_RECT area{window.Left, window.Top, static_cast<SHORT>(window.Left + win32::COLS - 1),
                    static_cast<SHORT>(window.Top + win32::ROWS - 1)};
    ReadConsoleOutputW(buffer, cells, COORD{win32::COLS, win32::ROWS}, COORD{0, 0}, &area);
    for (int i = 0; i < win32::ROWS * win32::COLS; ++i) {
        std::uint8_t byte = '?';
        if (!cp437::fromUnicode(cells[i].Char.UnicodeChar, byte)) byte = '?';
        video[i * 2] = byte;
        // The low byte holds the colours; the console's further attribute flags are dropped.
        video[i * 2 + 1] = static_cast<std::uint8_t>(cells[i].Attributes);
    }
}

void putState(std::uint8_t tag, DWORD videoBytes) {
    // CONOUT$ opens the active screen buffer, which need not be the one behind standard output.
    HANDLE buffer = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    CONSOLE_CURSOR_INFO cursor{};
    GetConsoleScreenBufferInfo(buffer, &info);
    GetConsoleCursorInfo(buffer, &cursor);
    // This copy has to come first: the console's cells then replace the first 4,000 bytes (80 x 25
    // x 2), and what lies beyond them stays as `pc` has it.
    for (DWORD i = 0; i < videoBytes; ++i) video[i] = win32::pc.video[i];
    readConsoleCells(buffer, info.srWindow);
    CloseHandle(buffer);
    // The cursor is given relative to the window: buffer row 12 in a window whose top is row 5 is
    // recorded as 7.
    const std::uint8_t state[1 + playerwire::STATE_BYTES] = {
        tag,
        static_cast<std::uint8_t>(win32::VIDEO_SEGMENT),
        static_cast<std::uint8_t>(win32::VIDEO_SEGMENT >> 8),
        static_cast<std::uint8_t>(info.dwCursorPosition.Y - info.srWindow.Top),
        static_cast<std::uint8_t>(info.dwCursorPosition.X - info.srWindow.Left),
        win32::pc.start,
        win32::pc.end,
        static_cast<std::uint8_t>(cursor.bVisible ? 1 : 0),
        win32::pc.border,
        static_cast<std::uint8_t>((win32::pc.mode & 0x20) != 0 ? 1 : 0),
    };
    put(state, sizeof state);
    put(video, videoBytes);
}

}  // namespace

bool openTrace(const char* path) {
    WCHAR wide[playerwire::PATH_BYTES + 1];
    unsigned n = 0;
    // Bounded so that a path without a closing zero in its field cannot overrun `wide`.
    for (; path[n] != 0 && n < playerwire::PATH_BYTES; ++n) wide[n] = static_cast<WCHAR>(path[n]);
    wide[n] = 0;
    trace = CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return trace != INVALID_HANDLE_VALUE;
}

void traceBytes(std::uint8_t tag, const std::uint8_t* bytes, std::uint16_t count) {
    // The count goes low byte first: 300 is stored as 44, 1.
    const std::uint8_t header[3] = {tag, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    put(header, sizeof header);
    put(bytes, count);
}

void traceWait() { putState(playerwire::TAG_WAIT, playerwire::WAIT_VIDEO_BYTES); }

void traceEnd(std::uint8_t ending, std::uint8_t code) {
    // The final state goes ahead of the end record, which closes the stream.
    putState(playerwire::TAG_FINAL, playerwire::FINAL_VIDEO_BYTES);
    const std::uint8_t end[3] = {playerwire::TAG_END, ending, code};
    put(end, sizeof end);
    CloseHandle(trace);
}

}  // namespace harness
