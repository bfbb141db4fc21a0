#include "platform/wine/harness/key_player.hpp"

#include "codec/cp437.hpp"
#include "codec/pc_keys.hpp"
#include "platform/dosbox/player/wire_format.hpp"
#include "platform/win32/pc_state.hpp"
#include "platform/win32/virtual_keys.hpp"

namespace harness {

namespace {

constexpr unsigned RECORDS = 512;

const std::uint8_t* next;
std::uint16_t left;
const std::uint8_t* end;

INPUT_RECORD records[RECORDS];
unsigned count;

// Where the pointer is, in cells; the motion of the arrival being played.
int row = win32::ROWS / 2;
int col = win32::COLS / 2;
int pendingVertical;
int pendingHorizontal;
DWORD buttons;

void add(const INPUT_RECORD& record) {
    if (count < RECORDS) records[count++] = record;
}

void key(WORD vk, WCHAR ch, DWORD state) {
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = TRUE;
    r.Event.KeyEvent.wRepeatCount = 1;
    r.Event.KeyEvent.wVirtualKeyCode = vk;
    r.Event.KeyEvent.uChar.UnicodeChar = ch;
    r.Event.KeyEvent.dwControlKeyState = state;
    add(r);
    r.Event.KeyEvent.bKeyDown = FALSE;
    add(r);
}

// An ordinary key byte as the key that types it.
void typeByte(std::uint8_t byte) {
    switch (byte) {
        case 0x1B: key(VK_ESCAPE, 0x1B, 0); return;
        case 0x0D: key(VK_RETURN, 0x0D, 0); return;
        case 0x08: key(VK_BACK, 0x08, 0); return;
        case 0x09: key(VK_TAB, 0x09, 0); return;
        default: break;
    }
    if (byte < 0x20) {
        key(static_cast<WORD>('@' + byte), byte, LEFT_CTRL_PRESSED);
        return;
    }
    key(0, byte < 0x80 ? byte : static_cast<WCHAR>(cp437::toUnicode(byte)), 0);
}

// An extended key as a named key with the modifiers that give its scan
// code, or Alt with the character whose Alt form it is.
void typeExtended(std::uint8_t scan) {
    constexpr DWORD STATES[] = {0, SHIFT_PRESSED, LEFT_CTRL_PRESSED, LEFT_ALT_PRESSED};
    for (int k = 0; k <= static_cast<int>(pckeys::NamedKey::F12); ++k) {
        const auto named = static_cast<pckeys::NamedKey>(k);
        for (DWORD state : STATES) {
            const pckeys::Modifiers mods{(state & SHIFT_PRESSED) != 0, (state & LEFT_CTRL_PRESSED) != 0,
                                         (state & LEFT_ALT_PRESSED) != 0};
            if (pckeys::scanCode(named, mods) == scan) {
                key(win32::virtualKeyOf(named), 0, state);
                return;
            }
        }
    }
    for (int c = 0x21; c < 0x7F; ++c) {
        if (c >= 'A' && c <= 'Z') continue;
        if (pckeys::altScanCode(static_cast<std::uint8_t>(c)) == scan) {
            key(0, static_cast<WCHAR>(c), LEFT_ALT_PRESSED);
            return;
        }
    }
}

void mouse(DWORD newButtons, DWORD flags) {
    INPUT_RECORD r{};
    r.EventType = MOUSE_EVENT;
    r.Event.MouseEvent.dwMousePosition = COORD{static_cast<SHORT>(col), static_cast<SHORT>(row)};
    r.Event.MouseEvent.dwButtonState = newButtons;
    r.Event.MouseEvent.dwEventFlags = flags;
    buttons = newButtons;
    add(r);
}

int clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// The console reports whole cells, and the viewer reads the driver's motion
// only against its threshold of 10 mickeys, one line a reading. The motion
// the script has put in since the viewer last read the counters (it may pile
// up over arrivals, in the driver's 16 bits that wrap) is sent as one cell
// (16 mickeys a row, 8 a column) the way it points when it is over the
// threshold, and as none when it is not: what the viewer makes of it either way.
constexpr int THRESHOLD = 10;

struct Unread {
    std::int16_t mickeys;  // the script's, since the last reading
    int sent;              // cells sent for them
};
Unread vertical, horizontal;
std::uint32_t readingsSeen;

int cellsToSend(Unread& unread, int mickeys) {
    unread.mickeys = static_cast<std::int16_t>(unread.mickeys + mickeys);
    const int wanted = unread.mickeys > THRESHOLD ? 1 : unread.mickeys < -THRESHOLD ? -1 : 0;
    const int cells = wanted - unread.sent;
    unread.sent = wanted;
    return cells;
}

void moveBy(int down, int right) {
    if (win32::pc.mouse.readings != readingsSeen) {
        readingsSeen = win32::pc.mouse.readings;
        vertical = horizontal = Unread{0, 0};
    }
    if (down == 0 && right == 0) return;
    const int rows = cellsToSend(vertical, down);
    const int cols = cellsToSend(horizontal, right);
    if (rows == 0 && cols == 0) return;
    row = clamp(row + rows, 0, win32::ROWS - 1);
    col = clamp(col + cols, 0, win32::COLS - 1);
    mouse(buttons, MOUSE_MOVED);
}

void act(std::uint8_t kind, std::int16_t value) {
    switch (kind) {
        case playerwire::KEY: typeByte(static_cast<std::uint8_t>(value)); return;
        case playerwire::EXTENDED_KEY: typeExtended(static_cast<std::uint8_t>(value)); return;
        case playerwire::CLICK:
            mouse(buttons | FROM_LEFT_1ST_BUTTON_PRESSED, 0);
            mouse(buttons & ~FROM_LEFT_1ST_BUTTON_PRESSED, 0);
            return;
        case playerwire::HOLD: mouse(buttons | FROM_LEFT_1ST_BUTTON_PRESSED, 0); return;
        case playerwire::RELEASE: mouse(buttons & ~FROM_LEFT_1ST_BUTTON_PRESSED, 0); return;
        case playerwire::RIGHT_CLICK:
            mouse(buttons | RIGHTMOST_BUTTON_PRESSED, 0);
            mouse(buttons & ~RIGHTMOST_BUTTON_PRESSED, 0);
            return;
        case playerwire::MOVE: pendingVertical += value; return;
        case playerwire::HORIZONTAL_MOVE: pendingHorizontal += value; return;
        default: return;
    }
}

}  // namespace

void loadArrivals(const std::uint8_t* arrivals, std::uint16_t n, std::uint32_t bytes) {
    next = arrivals;
    left = n;
    end = arrivals + bytes;
}

void placeMouse(HANDLE input) {
    count = 0;
    mouse(0, MOUSE_MOVED);
    DWORD written;
    WriteConsoleInputW(input, records, count, &written);
}

bool playNextArrival(HANDLE input) {
    if (left == 0 || end - next < 2) return false;
    --left;
    const unsigned actions = next[0] | (next[1] << 8);
    next += 2;
    count = 0;
    for (unsigned i = 0; i < actions && end - next >= playerwire::ACTION_BYTES; ++i, next += playerwire::ACTION_BYTES)
        act(next[0], static_cast<std::int16_t>(next[1] | (next[2] << 8)));
    moveBy(pendingVertical, pendingHorizontal);
    pendingVertical = pendingHorizontal = 0;
    // An arrival the console cannot make (motion within a cell) still
    // wakes the program, as the PC's does: a record it passes over.
    if (count == 0) {
        INPUT_RECORD focus{};
        focus.EventType = FOCUS_EVENT;
        focus.Event.FocusEvent.bSetFocus = TRUE;
        add(focus);
    }
    DWORD written;
    WriteConsoleInputW(input, records, count, &written);
    return true;
}

}  // namespace harness
