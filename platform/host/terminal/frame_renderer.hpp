#pragma once
// Turns frames of the emulated screen into the bytes that update a terminal:
// only the cells that changed since the last frame, a scrolled text area as a
// terminal scroll, colours set only where the style changes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/terminal/colour.hpp"
#include "platform/host/terminal/frame.hpp"
#include "platform/host/terminal/terminal_caps.hpp"

namespace terminal {

class FrameRenderer {
public:
    explicit FrameRenderer(const TermCaps& caps);

    // The terminal has this many rows and columns; the next frame is drawn whole.
    void resize(int rows, int cols);
    // What the terminal shows is unknown (after a suspend): the next frame is drawn whole.
    void invalidate();
    // Appends the bytes that make the terminal show `frame`.
    void render(const Frame& frame, std::string& out);

    bool tooSmall() const { return rows_ < PC_ROWS || cols_ < PC_COLS; }
    // A cursor style was sent, so the terminal's own must be put back at the end.
    bool cursorStyleSent() const { return cursorShape_ >= 0; }

private:
    struct Shown {
        std::uint8_t ch = 0x20;  // code page 437
        CellStyle style;
        bool known = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    void buildWanted(const Frame& frame);
    void clearAll(std::string& out);
    bool scrollTextArea(std::string& out);
    void clearTextArea(std::string& out);
    void limitScrollsToText(std::string& out);
    CellStyle commonBlankStyle() const;
    int eraseBlanks(int row, int col, std::string& out);
    void drawChanges(std::string& out);
    void digestTextRows();
    bool rowMatches(int wantRow, int shownRow) const;  // text rows, after digestTextRows
    bool same(int row, int col) const;
    void moveTo(int row, int col, std::string& out);
    void setStyle(const CellStyle& style, std::string& out);
    void writeCell(int row, int col, std::string& out);
    std::size_t gapCost(int row, int from, int to) const;
    void placeCursor(const Frame& frame, std::string& out);

    const TermCaps& caps_;
    int rows_ = PC_ROWS;
    int cols_ = PC_COLS;
    bool needClear_ = true;
    std::vector<Shown> wanted_;
    std::vector<Shown> shown_;
    CellStyle style_;          // the terminal's current SGR state
    bool styleKnown_ = false;
    int cursorRow_ = 0;
    int cursorCol_ = 0;
    bool cursorKnown_ = false;
    bool cursorShown_ = false;  // the session starts with the cursor hidden
    bool regionSet_ = false;    // the scroll region is the text rows
    int looksBlink_ = -1;       // the blink bit looks_ was made for
    Frame last_;                // the frame drawn last
    mutable std::string scratch_;  // for weighing a rewrite against a cursor move
    bool haveLast_ = false;
    CellStyle looks_[256];
    bool visible_[256] = {};
    int cursorShape_ = -1;      // the DECSCUSR style last sent
    std::uint64_t wantDigest_[TEXT_ROWS] = {};
    std::uint64_t shownDigest_[TEXT_ROWS] = {};
    bool shownKnown_[TEXT_ROWS] = {};
};

}  // namespace terminal
