/*
 * Runs terminal output through libvterm and reads back what it would show. Cell contents and the
 * cursor's position are asked of libvterm at each call. Cursor visibility and shape, the alternate
 * screen and the bell count arrive through callbacks while bytes are fed, and stay in members.
 */
#include "vterm_screen.hpp"

#include "codec/cp437.hpp"

namespace termtest {

VtermScreen::VtermScreen(int rows, int cols) : vt_(vterm_new(rows, cols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &VtermScreen::onTermProp;
    callbacks_.bell = &VtermScreen::onBell;
    // libvterm keeps both pointers, not copies, so the table is a member and the object must stay
    // in place.
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    // Without this libvterm refuses the switch, and altScreen_ would stay false.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

// Frees screen_ too, which belongs to vt_.
VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::feed(const std::string& bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

void VtermScreen::resize(int rows, int cols) { vterm_set_size(vt_, rows, cols); }

SeenCell VtermScreen::cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
    SeenCell seen;
    // An erased cell holds 0 and reads as a blank; combining characters after the first are
    // dropped.
    seen.glyph = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    seen.fg = c.fg;
    seen.bg = c.bg;
    seen.bold = c.attrs.bold != 0;
    seen.underline = c.attrs.underline != 0;
    seen.blink = c.attrs.blink != 0;
    // fg and bg are not swapped for reverse.
    seen.reverse = c.attrs.reverse != 0;
    return seen;
}

std::string VtermScreen::rowText(int row) const {
    int rows = 0, cols = 0;
    vterm_get_size(vt_, &rows, &cols);
    std::string text;
    for (int c = 0; c < cols; ++c) cp437::appendUtf8(text, cell(row, c).glyph);
    return text;
}

int VtermScreen::cursorRow() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

int VtermScreen::cursorCol() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

int VtermScreen::onTermProp(VTermProp prop, VTermValue* value, void* self) {
    auto* s = static_cast<VtermScreen*>(self);
    if (prop == VTERM_PROP_CURSORVISIBLE) s->cursorVisible_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORSHAPE) s->cursorShape_ = value->number;
    if (prop == VTERM_PROP_ALTSCREEN) s->altScreen_ = value->boolean != 0;
    // 0 would make libvterm reject the change.
    return 1;
}

int VtermScreen::onBell(void* self) {
    ++static_cast<VtermScreen*>(self)->bells_;
    return 1;
}

}  // namespace termtest
