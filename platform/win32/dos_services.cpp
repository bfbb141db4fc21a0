// DOS (INT 21h) and the mouse driver (INT 33h) as the viewer calls them,
// over the PC state and the console: the keyboard calls wait on the console's
// input handle, never spinning; the console writes go through the teletype;
// the printer is the spooler's default printer; files are made in the
// current folder.
#include <windows.h>

#include "core/services.hpp"
#include "platform/win32/console_input.hpp"
#include "platform/win32/console_screen.hpp"
#include "platform/win32/console_session.hpp"
#include "platform/win32/key_file.hpp"
#include "platform/win32/observer.hpp"
#include "platform/win32/pc_state.hpp"
#include "platform/win32/printer.hpp"
#include "platform/win32/teletype.hpp"
#include "platform/win32/text_file.hpp"

namespace {

using win32::pc;

// Standard output redirected (DOC.EXE /s > pages.txt): DOS writes the bytes
// to the file, not to the screen.
bool stdoutRedirected() {
    static const bool redirected = [] {
        DWORD mode;
        return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) == FALSE;
    }();
    return redirected;
}

void consoleWrite(const std::uint8_t* bytes, std::uint16_t count) {
    win32::observe::consoleOutput(bytes, count);
    if (stdoutRedirected()) {
        DWORD done;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes, count, &done, nullptr);
        return;
    }
    for (std::uint16_t i = 0; i < count; ++i) win32::teletype(bytes[i]);
}

// The program found no input: the console is brought up to date and any
// print job sent, then the program sleeps until input comes.
void waitForInput() {
    pc.idlePolls = 0;
    win32::finishPrintJob();
    win32::awaitInput();
}

// A Ctrl-C at the head of the buffer ends the program as DOS's default
// break handler does: "^C" and a new line, return code 130.
void breakCheck() {
    if (!win32::breakWaiting()) return;
    win32::takeKey();
    static constexpr std::uint8_t ECHO[] = {'^', 'C', 0x0D, 0x0A};
    consoleWrite(ECHO, sizeof ECHO);
    dos::terminate(win32::BREAK_EXIT_CODE);
}

}  // namespace

namespace dos {

void displayOutput(std::uint8_t ch) {  // 02h display output
    win32::takeWaitingInput();
    breakCheck();
    consoleWrite(&ch, 1);
}

std::uint8_t directInput() {  // 07h direct console input without echo
    if (win32::keysFromFile()) return win32::readKeyByte();
    win32::takeWaitingInput();
    while (win32::keyboardEmpty()) waitForInput();
    return win32::takeKey();
}

std::uint8_t inputWithBreakCheck() {  // 08h console input without echo
    if (win32::keysFromFile()) return win32::readKeyByte();
    win32::takeWaitingInput();
    for (;;) {
        breakCheck();
        if (!win32::keyboardEmpty()) return win32::takeKey();
        waitForInput();
    }
}

std::uint8_t inputStatus() {  // 0Bh check standard input status
    if (win32::keysFromFile()) return 0xFF;  // a byte, or its end, which reads as Esc
    win32::takeWaitingInput();
    breakCheck();
    if (win32::keyboardEmpty()) {
        // Input comes once the program has read everything the mouse driver
        // holds; a program that polls twice without reading the mouse waits too.
        const bool idle = !pc.mouse.present || win32::mouseCountsRead() || pc.idlePolls > 0;
        if (!idle) {
            ++pc.idlePolls;
            return 0x00;
        }
        waitForInput();
        breakCheck();
    }
    return win32::keyboardEmpty() ? 0x00 : 0xFF;
}

bool createNewFile(const char* name, std::uint16_t& handle, std::uint16_t& error) {
    return win32::createTextFile(name, handle, error);
}

void closeFile(std::uint16_t handle) { win32::closeTextFile(handle); }

bool writeHandle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count, std::uint16_t& written) {
    switch (handle) {
        case 0:
        case STDOUT_HANDLE:
        case 2:  // standard input, output and error: the console
            consoleWrite(bytes, count);
            written = count;
            return true;
        case 3: written = count; return true;  // the auxiliary device: nothing attached
        case PRINTER_HANDLE: return win32::printerWrite(bytes, count, written);
        default: return win32::writeTextFile(handle, bytes, count, written);
    }
}

void terminate(std::uint8_t code) {  // 4Ch terminate with return code
    win32::finishPrintJob();
    win32::showScreen();
    win32::observe::ended(code);
    win32::endSession();
    ExitProcess(code);
}

}  // namespace dos

namespace mouse {

std::uint16_t reset() {  // 0000h reset driver and read status
    if (!pc.mouse.present) return 0x0000;
    pc.mouse.presses[0] = pc.mouse.presses[1] = 0;
    pc.mouse.vertical = pc.mouse.horizontal = 0;
    return 0xFFFF;
}

PressInfo pressInfo(std::uint16_t button) {  // 0005h get button press information
    if (!pc.mouse.present) return PressInfo{0, 0};
    pc.idlePolls = 0;
    const auto buttons = static_cast<std::uint16_t>((pc.mouse.down[0] ? 1 : 0) | (pc.mouse.down[1] ? 2 : 0));
    if (button > 1) return PressInfo{buttons, 0};
    const std::uint16_t count = pc.mouse.presses[button];
    pc.mouse.presses[button] = 0;
    return PressInfo{buttons, count};
}

Motion readMotion() {  // 000Bh read motion counters
    if (!pc.mouse.present) return Motion{0, 0};
    pc.idlePolls = 0;
    const Motion motion{static_cast<std::int16_t>(pc.mouse.horizontal), static_cast<std::int16_t>(pc.mouse.vertical)};
    pc.mouse.vertical = pc.mouse.horizontal = 0;
    ++pc.mouse.readings;
    return motion;
}

}  // namespace mouse
