#pragma once
// A terminal emulator (libvterm) standing in for the user's terminal: it keeps
// the screen a program has drawn, answers the program's queries, and turns key
// names into the bytes a terminal in the current keypad mode would send.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace bench {

// One cell as a person sees it: reverse video is folded into the colours, and
// a blank shows only its background.
struct Cell {
    char32_t ch = U' ';
    std::uint32_t fg = 0;  // colourDefault, colourIndexed | n, or colourRgb | rrggbb
    std::uint32_t bg = 0;
    std::uint8_t flags = 0;  // bold, underline, italic, blink, strike
    bool operator==(const Cell&) const = default;
};

inline constexpr std::uint32_t colourDefault = 0;
inline constexpr std::uint32_t colourIndexed = 0x01000000;
inline constexpr std::uint32_t colourRgb = 0x02000000;

struct Screen {
    int rows = 0;
    int cols = 0;
    int cursorRow = 0;
    int cursorCol = 0;
    std::vector<Cell> cells;  // row-major

    Screen() = default;
    Screen(int r, int c) : rows(r), cols(c), cells(static_cast<std::size_t>(r * c)) {}
    Cell& at(int r, int c) { return cells[static_cast<std::size_t>(r * cols + c)]; }
    const Cell& at(int r, int c) const { return cells[static_cast<std::size_t>(r * cols + c)]; }
    std::string rowText(int r) const;  // UTF-8, trailing blanks kept
};

enum class Key { PageDown, PageUp, Up, Down, Home, End, Enter, Escape };

class ScreenModel {
public:
    ScreenModel(int rows, int cols);
    ~ScreenModel();
    ScreenModel(const ScreenModel&) = delete;
    ScreenModel& operator=(const ScreenModel&) = delete;

    void feed(const char* bytes, std::size_t n);
    void feed(const std::string& bytes) { feed(bytes.data(), bytes.size()); }
    // Bytes the terminal sends back on its own (answers to queries), taken once.
    std::string takeReplies();
    std::string keyBytes(Key key);
    std::string charBytes(char32_t c);
    Screen snapshot() const;

private:
    static void collect(const char* bytes, std::size_t n, void* self);
    VTerm* vt_;
    VTermScreen* screen_;
    int rows_;
    int cols_;
    std::string output_;
};

}  // namespace bench
