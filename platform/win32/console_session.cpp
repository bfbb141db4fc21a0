#include "platform/win32/console_session.hpp"

#include "platform/win32/console_input.hpp"
#include "platform/win32/console_screen.hpp"
#include "platform/win32/key_file.hpp"
#include "platform/win32/pc_state.hpp"
#include "platform/win32/standard_error.hpp"

namespace win32 {

namespace {

constexpr DWORD TITLE_LENGTH = 512;
// Keys and mouse as records, no line editing, no echo, Ctrl-C as a key
// (DOS's break check sees it), no quick edit taking the mouse.
constexpr DWORD VIEWER_INPUT_MODE = ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;

struct Saved {
    HANDLE input;
    HANDLE output;  // the screen buffer that was active
    HANDLE ours;
    DWORD inputMode;
    DWORD outputMode;
    CONSOLE_CURSOR_INFO cursor;
    WCHAR title[TITLE_LENGTH];
    LONG ended;
};

Saved saved;

// Ctrl-Break reaches the viewer as DOS hears it, a Ctrl-C in the keyboard
// buffer; a closing window or an ending session ends it at once.
BOOL WINAPI onControl(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT: {
            const INPUT_RECORD record = breakKeyRecord();
            DWORD written;
            WriteConsoleInputW(saved.input, &record, 1, &written);
            return TRUE;
        }
        default:
            endSession();
            ExitProcess(BREAK_EXIT_CODE);
    }
}

// The viewer's buffer: the window's size, so that nothing scrolls.
HANDLE makeBuffer() {
    HANDLE buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (buffer == INVALID_HANDLE_VALUE) return buffer;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(saved.output, &info)) {
        const COORD size{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                         static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
        SetConsoleScreenBufferSize(buffer, size);
    }
    return buffer;
}

}  // namespace

bool beginSession(const wchar_t* title) {
    saved.input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    if (!GetConsoleMode(saved.input, &mode)) {
        // Keys from a file; the console, when there is one, still shows the screen.
        takeKeysFrom(saved.input);
        saved.input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        // No console at all (input and output both redirected): the pages
        // go to standard output, nothing is shown and nothing is to be put back.
        if (saved.input == INVALID_HANDLE_VALUE) {
            saved.ended = 1;
            return true;
        }
    }
    // The buffer the console shows, also when standard output goes elsewhere.
    saved.output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (!GetConsoleMode(saved.input, &saved.inputMode)) {
        win32::sayOnStandardError("This document shows itself in a console window: start it from one.\r\n");
        return false;
    }
    GetConsoleMode(saved.output, &saved.outputMode);
    GetConsoleCursorInfo(saved.output, &saved.cursor);
    if (GetConsoleTitleW(saved.title, TITLE_LENGTH) == 0) saved.title[0] = 0;
    saved.ours = makeBuffer();
    if (saved.ours == INVALID_HANDLE_VALUE) {
        win32::sayOnStandardError("Cannot make a screen buffer in this console.\r\n");
        return false;
    }
    SetConsoleActiveScreenBuffer(saved.ours);
    SetConsoleMode(saved.input, VIEWER_INPUT_MODE);
    SetConsoleCtrlHandler(onControl, TRUE);
    SetConsoleTitleW(title);
    attachScreen(saved.ours);
    attachInput(saved.input);
    return true;
}

void endSession() {
    if (InterlockedExchange(&saved.ended, 1) != 0) return;
    SetConsoleActiveScreenBuffer(saved.output);
    SetConsoleMode(saved.input, saved.inputMode);
    SetConsoleMode(saved.output, saved.outputMode);
    SetConsoleCursorInfo(saved.output, &saved.cursor);
    SetConsoleTitleW(saved.title);
    CloseHandle(saved.ours);
    CloseHandle(saved.output);
}

}  // namespace win32
