#include "platform/win32/console_screen.hpp"

#include "codec/cp437.hpp"
#include "platform/host/terminal/size_notice.hpp"
#include "platform/win32/pc_state.hpp"

namespace win32 {

namespace {

constexpr int NOTICE_CELLS = 0x4000;  // a window too small in either direction, at most 16K cells shown
constexpr WORD NOTICE_ATTR = 0x07;
constexpr int CELL_SCAN_LINES = 8;    // the shape's lines as a CGA cell has them

struct Shown {
    HANDLE buffer;
    bool valid;  // `cells` is what the console shows
    SMALL_RECT window;
    std::uint8_t border;
    bool blink;
    CHAR_INFO cells[ROWS * COLS];
    CONSOLE_CURSOR_INFO cursor;
    COORD cursorAt;
};

Shown shown;
CHAR_INFO notice[NOTICE_CELLS];
char noticeText[NOTICE_CELLS];

int width(const SMALL_RECT& r) { return r.Right - r.Left + 1; }
int height(const SMALL_RECT& r) { return r.Bottom - r.Top + 1; }

bool sameWindow(const SMALL_RECT& a, const SMALL_RECT& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// The console cannot blink: with blinking on, attribute bit 7 shows as a
// steady foreground on the dark background, as a blinking cell does half the time.
CHAR_INFO cellLook(std::uint8_t ch, std::uint8_t attr, bool blink) {
    CHAR_INFO cell;
    cell.Char.UnicodeChar = static_cast<WCHAR>(cp437::displayGlyph(ch));
    cell.Attributes = static_cast<WORD>(blink ? attr & 0x7F : attr);
    return cell;
}

void hideCursor() {
    CONSOLE_CURSOR_INFO hidden{shown.cursor.dwSize == 0 ? 25u : shown.cursor.dwSize, FALSE};
    SetConsoleCursorInfo(shown.buffer, &hidden);
    shown.cursor = hidden;
}

void showNotice() {
    const int cols = width(shown.window);
    int rows = height(shown.window);
    if (cols * rows > NOTICE_CELLS) rows = NOTICE_CELLS / cols;
    terminal::writeSizeNotice(cols, rows, noticeText);
    for (int i = 0; i < cols * rows; ++i) {
        notice[i].Char.UnicodeChar = static_cast<WCHAR>(static_cast<unsigned char>(noticeText[i]));
        notice[i].Attributes = NOTICE_ATTR;
    }
    SMALL_RECT target{shown.window.Left, shown.window.Top, shown.window.Right,
                      static_cast<SHORT>(shown.window.Top + rows - 1)};
    WriteConsoleOutputW(shown.buffer, notice, COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)}, COORD{0, 0},
                        &target);
    hideCursor();
}

// Every cell of the window outside the PC screen, in the border colour.
void fillAround() {
    const WORD attr = static_cast<WORD>(shown.border << 4);
    DWORD done;
    for (int row = shown.window.Top; row <= shown.window.Bottom; ++row) {
        const bool pcRow = row - shown.window.Top < ROWS;
        const SHORT from = static_cast<SHORT>(pcRow ? shown.window.Left + COLS : shown.window.Left);
        const int count = shown.window.Right + 1 - from;
        if (count <= 0) continue;
        FillConsoleOutputCharacterW(shown.buffer, L' ', count, COORD{from, static_cast<SHORT>(row)}, &done);
        FillConsoleOutputAttribute(shown.buffer, attr, count, COORD{from, static_cast<SHORT>(row)}, &done);
    }
}

// Rows of cells that differ from what is shown, each from its first to its
// last changed cell.
void drawChangedCells(bool all) {
    CHAR_INFO wanted[COLS];
    for (int row = 0; row < ROWS; ++row) {
        int first = COLS, last = -1;
        CHAR_INFO* now = &shown.cells[row * COLS];
        for (int col = 0; col < COLS; ++col) {
            const std::uint8_t* cell = &pc.video[(row * COLS + col) * 2];
            wanted[col] = cellLook(cell[0], cell[1], shown.blink);
            if (all || wanted[col].Char.UnicodeChar != now[col].Char.UnicodeChar ||
                wanted[col].Attributes != now[col].Attributes) {
                if (first == COLS) first = col;
                last = col;
            }
            now[col] = wanted[col];
        }
        if (last < 0) continue;
        const int top = shown.window.Top + row;
        SMALL_RECT target{static_cast<SHORT>(shown.window.Left + first), static_cast<SHORT>(top),
                          static_cast<SHORT>(shown.window.Left + last), static_cast<SHORT>(top)};
        WriteConsoleOutputW(shown.buffer, wanted, COORD{COLS, 1}, COORD{static_cast<SHORT>(first), 0}, &target);
    }
}

// The BIOS shape in the console's terms: the share of the cell the lines
// cover, from 1 to 100.
CONSOLE_CURSOR_INFO cursorLook() {
    const bool visible = pc.start < 0x20;
    int start = pc.start & 0x1F;
    int end = pc.end & 0x1F;
    if (end >= CELL_SCAN_LINES) end = CELL_SCAN_LINES - 1;
    int lines = start <= end ? end - start + 1 : CELL_SCAN_LINES;  // a split shape covers the cell
    DWORD size = static_cast<DWORD>(lines * 100 / CELL_SCAN_LINES);
    if (size < 1) size = 1;
    return CONSOLE_CURSOR_INFO{size, visible && pc.row < ROWS && pc.col < COLS ? TRUE : FALSE};
}

void placeCursor(bool all) {
    const CONSOLE_CURSOR_INFO look = cursorLook();
    const COORD at{static_cast<SHORT>(shown.window.Left + pc.col), static_cast<SHORT>(shown.window.Top + pc.row)};
    // Placed even while hidden: where it is stays the BIOS's, as a reader of the console sees it.
    if (pc.row < ROWS && pc.col < COLS && (all || at.X != shown.cursorAt.X || at.Y != shown.cursorAt.Y)) {
        SetConsoleCursorPosition(shown.buffer, at);
        shown.cursorAt = at;
    }
    if (all || look.dwSize != shown.cursor.dwSize || look.bVisible != shown.cursor.bVisible) {
        SetConsoleCursorInfo(shown.buffer, &look);
        shown.cursor = look;
    }
}

void ringBells() {
    for (; pc.bells > 0; --pc.bells) {
        DWORD done;
        WriteConsoleW(shown.buffer, L"\a", 1, &done, nullptr);
    }
}

}  // namespace

void attachScreen(HANDLE buffer) {
    shown.buffer = buffer;
    shown.valid = false;
}

void screenResized() { shown.valid = false; }

COORD windowOrigin() { return COORD{shown.window.Left, shown.window.Top}; }

void showScreen() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(shown.buffer, &info)) return;
    const bool blink = (pc.mode & 0x20) != 0;
    if (!sameWindow(info.srWindow, shown.window) || pc.border != shown.border || blink != shown.blink)
        shown.valid = false;
    shown.window = info.srWindow;
    shown.border = pc.border;
    shown.blink = blink;
    const bool all = !shown.valid;
    shown.valid = true;
    if (width(shown.window) < COLS || height(shown.window) < ROWS) {
        if (all) showNotice();
        pc.bells = 0;
        return;
    }
    if (all) fillAround();
    drawChangedCells(all);
    placeCursor(all);
    ringBells();
}

}  // namespace win32
