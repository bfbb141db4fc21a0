#pragma once
// Turns frames of the emulated screen into the bytes that update a terminal:
// only the cells that changed since the last frame, a scrolled text area as a
// terminal scroll, colours set only where the style changes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/terminal/colour.hpp"
#include "platform/host/terminal/frame.hpp"
#include "platform/host/terminal/term_caps.hpp"

namespace terminal {

// Sets the `n` keys from `keys` to `key`.
void fillKeys(std::uint32_t* keys, std::size_t n, std::uint32_t key);

class FrameRenderer {
public:
    // A terminal of `rows` and `cols` (see resize).
    explicit FrameRenderer(const TermCaps& caps, int rows = PC_ROWS, int cols = PC_COLS);

    // The terminal has this many rows and columns; the next frame is drawn whole.
    void resize(int rows, int cols);
    // What the terminal shows is unknown (after a suspend): the next frame is drawn whole.
    void invalidate();
    // Appends the bytes that make the terminal show `frame`.
    void render(const Frame& frame, std::string& out);

    bool tooSmall() const { return rows_ < PC_ROWS || cols_ < PC_COLS; }
    int rows() const { return rows_; }
    // A cursor style was sent, so the terminal's own must be put back at the end.
    bool cursorStyleSent() const { return cursorShape_ >= 0; }

private:
    // A cell's look as one number: equal numbers look the same to a person
    // (a plain blank shows only its background), so rows compare as memory.
    using LookKey = std::uint32_t;
    static constexpr LookKey UNKNOWN = 0xFFFFFFFFu;  // what the terminal shows there is not known
    // Where a style is kept in looks_: an attribute's, or one of these.
    using LookSlot = std::uint16_t;
    static constexpr LookSlot AROUND_LOOK = 256;  // the window around the PC screen, in the border colour
    static constexpr LookSlot PLAIN_LOOK = 257;   // the terminal's own colours (the size notice)

    // Text rows by digest in a small open-addressed table, the rows of one
    // digest chained, so that a row meets only the rows it may equal.
    class RowsByDigest {
    public:
        explicit RowsByDigest(const std::uint64_t* digests);  // one a text row
        int first(std::uint64_t digest) const { return slot_[slotOf(digest)]; }  // -1 when none
        int after(int row) const { return next_[row]; }  // the next row of the same digest, or -1
    private:
        static constexpr int SLOTS = 64;
        int slotOf(std::uint64_t digest) const;
        const std::uint64_t* digests_;
        std::int8_t slot_[SLOTS];
        std::int8_t next_[TEXT_ROWS];
    };

    void buildWanted(const Frame& frame);
    void updateWanted(const Frame& frame);
    void buildWantedRow(const Frame& frame, int row);
    void copyWantedRows(int from, int to, int count);
    static std::uint64_t cellsDigest(const Cell* row);
    // How far most changed text rows moved; `moved` marks the rows found moved that far.
    int shiftOfRows(const Frame& frame, const bool* changed, bool* moved) const;
    int shiftByDigests(const Frame& frame, const bool* changed) const;  // 0 when none
    std::uint64_t rowDigest(const LookKey* row, bool& allKnown) const;
    void clearAll(std::string& out);
    bool scrollTextArea(std::string& out);
    // The shift with the most text rows shown where they are wanted after it,
    // more than `inPlace` + 1; rowShown_ marks them. 0 when none.
    int searchScroll(int inPlace);
    // A page moved by a line whose 23 rows updateWanted found moved matches
    // more rows at that shift than any other can: that shift, found without
    // the search, or 0 when not so.
    int knownLineScroll();
    bool shownAtShift(int row, int shift) const;  // known from updateWanted to be shown `shift` rows off
    void clearTextArea(std::string& out, bool cleared);  // `cleared`: right after clearAll
    void limitScrollsToText(std::string& out);
    // The wanted plain blanks by background, a slot each: 0-15 the PC colours, DEFAULT_SLOT the terminal's own.
    static constexpr int DEFAULT_SLOT = 16;
    static constexpr int BLANK_SLOTS = 17;
    static int slotOf(std::uint8_t bg) { return bg == DEFAULT_COLOUR ? DEFAULT_SLOT : bg & 15; }
    static int mostBlanks(const int* counts);  // the terminal's own on a tie with it, else the lowest
    const int* textAreaBlanks();  // in the text rows' first 80 columns, added up once a frame
    CellStyle commonBlankStyle();
    int eraseBlanks(int row, int col, std::string& out);  // `col` wants a plain blank
    void drawChanges(std::string& out);
    int nextChange(const LookKey* want, const LookKey* shown, int c) const;  // the next column from `c` that differs, or cols_
    void digestTextRows();
    bool rowMatches(int wantRow, int shownRow) const;  // text rows, after digestTextRows
    void moveTo(int row, int col, std::string& out);
    void setStyle(const CellStyle& style, std::string& out);
    void takePen(const CellStyle& style);
    // Writing a cell of look `key` needs no colour change first.
    [[gnu::always_inline]] bool penFits(LookKey key) const { return styleKnown_ && fitsPen(key, penText_, penBlank_); }
    [[gnu::always_inline]] static bool fitsPen(LookKey key, LookKey text, LookKey blank) {
        return key == blank || (key & ~0xFFu) == text;
    }
    // The style of wanted cell `i`: its attribute's in the frame drawn, or the window's around it.
    const CellStyle& wantedStyle(std::size_t i) const;
    void appendGlyph(std::uint8_t ch, std::string& out) const {
        if (glyphLength_[ch] == 1) {
            out += glyph_[ch][0];
        } else {
            out.append(glyph_[ch], glyphLength_[ch]);
        }
    }
    // A cell's glyph to the pending ones; the pen and room made first by
    // prepareCell, kept apart so that the usual cell calls nothing.
    void writeCell(int row, int col, std::string& out);
    [[gnu::noinline]] void prepareCell(std::size_t i, std::string& out);
    // The cells from `c` on, up to `end`, that need nothing but their glyphs:
    // changed ones in the pen that no erase may take, and the cheap gaps
    // between them, while the pending glyphs have room. `c` is a changed
    // cell. Returns the column after the last written.
    int writeRun(int row, int c, int end);
    // The end of the cells as shown from `c` when they are all in the pen and
    // rewriting them costs fewer bytes than moving over them; else `c`.
    int cheapGap(const LookKey* want, const LookKey* shown, int c, LookKey text, LookKey blank) const;
    void flushGlyphs(std::string& out);
    std::size_t gapCost(int row, int from, int to) const;
    void placeCursor(const Frame& frame, std::string& out);

    const TermCaps& caps_;
    int rows_ = PC_ROWS;
    int cols_ = PC_COLS;
    bool needClear_ = true;
    // One entry a cell, rows_ x cols_, left unset by a resize: the frame
    // after it writes every entry before it reads one. A wanted cell's
    // character is the low byte of its look.
    std::size_t cellCount_ = 0;
    std::unique_ptr<LookKey[]> wantKey_;
    std::unique_ptr<LookKey[]> shownKey_;  // what the terminal shows, as looks
    CellStyle style_;          // the terminal's current SGR state
    bool styleKnown_ = false;
    LookKey penText_ = UNKNOWN;   // the look of a character in style_, less the character
    LookKey penBlank_ = UNKNOWN;  // the look of a blank in style_, when it shows only style_'s background
    int cursorRow_ = 0;
    int cursorCol_ = 0;
    bool cursorKnown_ = false;
    bool cursorShown_ = false;  // the session starts with the cursor hidden
    bool regionSet_ = false;    // the scroll region is the text rows
    int looksBlink_ = -1;       // the blink bit looks_ was made for
    std::optional<Frame> last_;  // the frame drawn last (none yet: no blank frame made for nothing)
    int lastLineShift_ = 1;     // the way a page moved by one row last
    bool wantedValid_ = false;  // the wanted cells hold last_ at this size, so only changed rows are rebuilt
    mutable std::string scratch_;  // for weighing a rewrite against a cursor move
    CellStyle looks_[258];  // each attribute's style, then AROUND_LOOK's and PLAIN_LOOK's
    bool visible_[256] = {};
    LookKey blankKey_[256] = {};  // the look of a blank in each attribute
    LookKey textKey_[256] = {};   // the look of any other character, less the character
    std::uint8_t blankSlot_[256];  // the slot of a blank in each attribute, BLANK_SLOTS when no plain blank
    char glyph_[256][4] = {};     // UTF-8 of each code page 437 byte
    std::uint8_t glyphLength_[256] = {};
    int cursorShape_ = -1;      // the DECSCUSR style last sent
    int noEraseBefore_ = 0;     // in the row being drawn, no erase pays before this column
    // The glyphs of the cells written since any other byte: they join the
    // frame's bytes in one append, before the next other byte.
    char pending_[256];
    std::size_t pendingLength_ = 0;
    // Each wanted text row's plain blanks by slot, counted as the row is made
    // (the last slot counts the rest), and the text rows' sum.
    std::uint8_t rowBlanks_[TEXT_ROWS][BLANK_SLOTS + 1];
    int textBlanks_[BLANK_SLOTS];
    bool textBlanksCounted_ = false;  // textBlanks_ holds this frame's
    std::uint64_t wantDigest_[TEXT_ROWS] = {};
    std::uint64_t shownDigest_[TEXT_ROWS] = {};
    bool shownKnown_[TEXT_ROWS] = {};
    bool shownDirty_[TEXT_ROWS] = {};  // the row's shown digest is out of date
    // Every text row was shown as wanted at the end of the last frame, so a
    // wanted row kept or moved is known to be on the screen without comparing.
    bool shownAsWanted_ = false;
    std::int8_t wantShownAt_[TEXT_ROWS];  // the shown text row equal to a wanted one, or -1
    bool rowShown_[TEXT_ROWS];         // this frame: the text row is shown as wanted, found so by rowMatches
};

}  // namespace terminal
