/*
 * Turns the console's input records into keystrokes and mouse state for the emulated PC.
 * attachInput has to come first, because both the wait and the reading use the handle it stores.
 * awaitInput blocks until something arrives and then drains the queue through takeWaitingInput,
 * which passes the records one by one to the key, mouse or resize handling. The mouse tracker and
 * the last button state live on between records, so records must be taken in the order they
 * arrived.
 */
#include "platform/win32/console_input.hpp"

#include "codec/cp437.hpp"
#include "platform/host/terminal/mouse_tracker.hpp"
#include "codec/pc_keys.hpp"
#include "platform/win32/console_screen.hpp"
#include "platform/win32/observer.hpp"
#include "platform/win32/pc_state.hpp"
#include "platform/win32/virtual_keys.hpp"

namespace win32 {

namespace {

constexpr DWORD RECORDS_AT_ONCE = 64;

HANDLE input;
terminal::MouseTracker tracker;
DWORD buttonsDown;  // the console's button state of the last mouse record

pckeys::Modifiers modifiersOf(DWORD state) {
    pckeys::Modifiers mods;
    mods.shift = (state & SHIFT_PRESSED) != 0;
    mods.ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    mods.alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    // AltGr is Right Alt with Ctrl: the character it types is what counts.
    if ((state & RIGHT_ALT_PRESSED) != 0 && (state & LEFT_CTRL_PRESSED) != 0) mods.alt = mods.ctrl = false;
    return mods;
}

// The scan code of a named key of the PC keyboard, or 0.
std::uint8_t namedScanCode(WORD vk, pckeys::Modifiers mods) {
    // The 0 for a key without a name is what sends takeKey on to its character branches.
    pckeys::NamedKey key;
    return namedKeyOf(vk, key) ? pckeys::scanCode(key, mods) : 0;
}

// The character a key without one of its own types on a PC.
WCHAR plainCharacter(WORD vk, WCHAR typed) {
    // The table serves records that carry no character. Without it, Alt with Enter or Tab could
    // arrive with 0 and be dropped for want of a character to look up.
    if (typed != 0) return typed;
    switch (vk) {
        case VK_ESCAPE: return 0x1B;
        case VK_RETURN: return 0x0D;
        case VK_BACK: return 0x08;
        case VK_TAB: return 0x09;
        default: return 0;
    }
}

void takeKey(const KEY_EVENT_RECORD& key) {
    if (!key.bKeyDown) return;
    const pckeys::Modifiers mods = modifiersOf(key.dwControlKeyState);
    const WCHAR typed = plainCharacter(key.wVirtualKeyCode, key.uChar.UnicodeChar);
    // A held key may come as one record with a count: 3 types it three times, and 0 is taken as
    // once.
    for (WORD n = key.wRepeatCount == 0 ? 1 : key.wRepeatCount; n > 0; --n) {
        // The order matters: a named key goes by its scan code whatever character came with it,
        // and characters outside the code page type nothing.
        if (const std::uint8_t scan = namedScanCode(key.wVirtualKeyCode, mods)) {
            typeExtendedKey(scan);
        } else if (mods.alt && typed != 0 && typed < 0x80) {
            // An Alt combination without a scan code ends here and types nothing, rather than
            // falling through to the plain character.
            if (const std::uint8_t altScan = pckeys::altScanCode(static_cast<std::uint8_t>(typed)))
                typeExtendedKey(altScan);
        } else if (std::uint8_t byte; typed != 0 && cp437::fromUnicode(typed, byte)) {
            typeKey(byte);
        }
    }
}

void press(int button) {
    // Only a change from up to down counts, so a repeated report of a held button leaves the press
    // count alone.
    if (pc.mouse.down[button]) return;
    pc.mouse.down[button] = true;
    ++pc.mouse.presses[button];
}

void applyChange(const terminal::MouseChange& change) {
    // Presses go before releases, so a change that holds both leaves the button up with its press
    // still counted.
    for (int i = 0; i < change.pressLeft; ++i) press(0);
    for (int i = 0; i < change.pressRight; ++i) press(1);
    if (change.releaseLeft) pc.mouse.down[0] = false;
    if (change.releaseRight) pc.mouse.down[1] = false;
    // The sums wrap at 16 bits, which keeps negative motion as two's complement: 0 with a change
    // of -3 becomes FFFDh.
    pc.mouse.vertical = static_cast<std::uint16_t>(pc.mouse.vertical + change.vertical);
    pc.mouse.horizontal = static_cast<std::uint16_t>(pc.mouse.horizontal + change.horizontal);
}

void report(terminal::MouseAction action, terminal::MouseButton button, const COORD& at) {
    terminal::InputEvent event;
    event.kind = terminal::InputEvent::Kind::Mouse;
    event.action = action;
    event.button = button;
    // The console gives positions in its whole buffer, the tracker gets them relative to the
    // window: buffer row 120 with the window starting at 100 is row 20.
    const COORD origin = windowOrigin();
    event.row = at.Y - origin.Y;
    event.col = at.X - origin.X;
    applyChange(tracker.apply(event));
}

// One console mouse record: the move to its cell, then each button that
// went down or up, then the wheel.
void takeMouse(const MOUSE_EVENT_RECORD& m) {
    using terminal::MouseAction;
    using terminal::MouseButton;
    report(MouseAction::Motion, MouseButton::None, m.dwMousePosition);
    constexpr struct {
        DWORD bit;
        MouseButton button;
    } BUTTONS[] = {{FROM_LEFT_1ST_BUTTON_PRESSED, MouseButton::Left}, {RIGHTMOST_BUTTON_PRESSED, MouseButton::Right}};
    const DWORD buttons = LOWORD(m.dwButtonState);  // the high word of a wheel record is its turn
    for (const auto& b : BUTTONS) {
        const bool now = (buttons & b.bit) != 0;
        // A record tells which buttons are held, not which one changed, so the change comes from
        // comparing with the record before: from 1 to 3, only the right button is reported as
        // pressed.
        const bool before = (buttonsDown & b.bit) != 0;
        if (now != before) report(now ? MouseAction::Press : MouseAction::Release, b.button, m.dwMousePosition);
    }
    if ((m.dwEventFlags & MOUSE_WHEELED) != 0) {
        // The turn is signed, and HIWORD alone would make it positive: FF88h must read as -120 to
        // count as down.
        const auto delta = static_cast<SHORT>(HIWORD(m.dwButtonState));
        report(delta > 0 ? MouseAction::WheelUp : MouseAction::WheelDown, MouseButton::None, m.dwMousePosition);
    }
    // Stored only after the comparisons above; any earlier, no press or release would be found.
    buttonsDown = buttons;
}

void take(const INPUT_RECORD& record) {
    switch (record.EventType) {
        case KEY_EVENT: takeKey(record.Event.KeyEvent); return;
        case MOUSE_EVENT:
            // Without a mouse the record is still used up, but changes nothing.
            if (pc.mouse.present) takeMouse(record.Event.MouseEvent);
            return;
        case WINDOW_BUFFER_SIZE_EVENT: screenResized(); return;
        default: return;
    }
}

}  // namespace

void attachInput(HANDLE in) { input = in; }

void takeWaitingInput() {
    for (;;) {
        DWORD waiting = 0;
        // Asking for the count first keeps this from blocking, as ReadConsoleInputW waits when the
        // queue is empty. With 100 records waiting, one pass reads 64 and the next the remaining
        // 36.
        if (!GetNumberOfConsoleInputEvents(input, &waiting) || waiting == 0) return;
        INPUT_RECORD records[RECORDS_AT_ONCE];
        DWORD read = 0;
        if (!ReadConsoleInputW(input, records, RECORDS_AT_ONCE, &read) || read == 0) return;
        for (DWORD i = 0; i < read; ++i) take(records[i]);
    }
}

void awaitInput() {
    // The screen is brought up to date before the thread blocks. The wait may end on a key release
    // or a mouse move, so returning does not mean that a key was typed.
    showScreen();
    observe::waiting();
    WaitForSingleObject(input, INFINITE);
    takeWaitingInput();
}

INPUT_RECORD breakKeyRecord() {
    INPUT_RECORD record{};
    // The braces zero the fields not set below. Key down must be TRUE, or takeKey would ignore the
    // record.
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = TRUE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = 'C';
    record.Event.KeyEvent.wVirtualScanCode = 0x2E;
    record.Event.KeyEvent.uChar.UnicodeChar = BREAK_KEY;
    record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
    return record;
}

}  // namespace win32
