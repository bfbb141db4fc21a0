/*
 * Keeps a libvterm terminal that is fed a program's output and read back as plain cells. Bytes go
 * in through feed; what the terminal sends the other way, answers to queries as well as encoded
 * keys, arrives through one callback in output_. takeReplies empties that buffer, while keyBytes
 * and charBytes borrow it for a moment to get one key's bytes alone. snapshot copies the grid and
 * the cursor into a Screen that no longer depends on the terminal.
 */
#include "bench/screen_model.hpp"

#include <vterm.h>

#include <utility>

#include "codec/cp437.hpp"

namespace bench {
namespace {

// Packs a colour into one number with its kind in the top byte: index 4 gives 0x01000004, and red
// 0x12, green 0x34, blue 0x56 give 0x02123456. The default is tested first because libvterm marks
// it by a flag on a colour that also carries an index or RGB value.
std::uint32_t colourOf(const VTermColor& c, bool isForeground) {
    if (isForeground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c))
        return colourDefault;
    if (VTERM_COLOR_IS_INDEXED(&c)) return colourIndexed | c.indexed.idx;
    return colourRgb | (std::uint32_t{c.rgb.red} << 16) | (std::uint32_t{c.rgb.green} << 8) |
           c.rgb.blue;
}

Cell cellOf(const VTermScreenCell& v) {
    Cell cell;
    // A cell without a character becomes a space, so that it compares equal to one where a space
    // was written.
    cell.ch = v.chars[0] == 0 ? U' ' : static_cast<char32_t>(v.chars[0]);
    cell.fg = colourOf(v.fg, true);
    cell.bg = colourOf(v.bg, false);
    if (v.attrs.reverse) std::swap(cell.fg, cell.bg);
    if (cell.ch == U' ') {
        // A blank shows its background alone (an underline or strike still shows).
        cell.fg = colourDefault;
        cell.flags = static_cast<std::uint8_t>((v.attrs.underline ? 2 : 0) | (v.attrs.strike ? 16 : 0));
        return cell;
    }
    cell.flags = static_cast<std::uint8_t>((v.attrs.bold ? 1 : 0) | (v.attrs.underline ? 2 : 0) |
                                           (v.attrs.italic ? 4 : 0) | (v.attrs.blink ? 8 : 0) |
                                           (v.attrs.strike ? 16 : 0));
    return cell;
}


VTermKey vtermKey(Key key) {
    switch (key) {
        case Key::PageDown: return VTERM_KEY_PAGEDOWN;
        case Key::PageUp: return VTERM_KEY_PAGEUP;
        case Key::Up: return VTERM_KEY_UP;
        case Key::Down: return VTERM_KEY_DOWN;
        case Key::Home: return VTERM_KEY_HOME;
        case Key::End: return VTERM_KEY_END;
        case Key::Enter: return VTERM_KEY_ENTER;
        case Key::Escape: return VTERM_KEY_ESCAPE;
    }
    return VTERM_KEY_NONE;
}

}  // namespace

std::string Screen::rowText(int r) const {
    std::string out;
    for (int c = 0; c < cols; ++c) cp437::appendUtf8(out, at(r, c).ch);
    return out;
}

ScreenModel::ScreenModel(int rows, int cols)
    : vt_(vterm_new(rows, cols)), screen_(nullptr), rows_(rows), cols_(cols) {
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &ScreenModel::collect, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    // libvterm requires a reset before the screen is first used.
    vterm_screen_reset(screen_, 1);
}

// The screen belongs to the terminal and is freed with it.
ScreenModel::~ScreenModel() { vterm_free(vt_); }

void ScreenModel::collect(const char* bytes, std::size_t n, void* self) {
    static_cast<ScreenModel*>(self)->output_.append(bytes, n);
}

void ScreenModel::feed(const char* bytes, std::size_t n) {
    if (n > 0) vterm_input_write(vt_, bytes, n);
}

std::string ScreenModel::takeReplies() { return std::exchange(output_, {}); }

// Sets replies not yet taken aside, lets libvterm write the key into the emptied buffer, then puts
// the replies back. The bytes follow the modes set through feed: Up is ESC [ A, or ESC O A in
// application cursor mode.
std::string ScreenModel::keyBytes(Key key) {
    std::string pending = std::exchange(output_, {});
    vterm_keyboard_key(vt_, vtermKey(key), VTERM_MOD_NONE);
    std::string bytes = std::exchange(output_, std::move(pending));
    return bytes;
}

std::string ScreenModel::charBytes(char32_t c) {
    std::string pending = std::exchange(output_, {});
    vterm_keyboard_unichar(vt_, static_cast<std::uint32_t>(c), VTERM_MOD_NONE);
    return std::exchange(output_, std::move(pending));
}

Screen ScreenModel::snapshot() const {
    Screen s(rows_, cols_);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            VTermScreenCell v{};
            vterm_screen_get_cell(screen_, VTermPos{r, c}, &v);
            s.at(r, c) = cellOf(v);
        }
    }
    VTermPos cursor{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
    s.cursorRow = cursor.row;
    s.cursorCol = cursor.col;
    return s;
}

}  // namespace bench
