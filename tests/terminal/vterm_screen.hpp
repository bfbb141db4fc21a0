#pragma once
// A libvterm screen to feed the terminal host's bytes into, and what a person
// would see in each of its cells.
#include <vterm.h>

#include <cstdint>
#include <string>

namespace termtest {

struct SeenCell {
    char32_t glyph = U' ';
    VTermColor fg{};
    VTermColor bg{};
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
};

class VtermScreen {
public:
    VtermScreen(int rows, int cols);
    ~VtermScreen();
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(const std::string& bytes);
    void resize(int rows, int cols);
    SeenCell cell(int row, int col) const;
    std::string rowText(int row) const;  // UTF-8, trailing blanks kept

    int cursorRow() const;
    int cursorCol() const;
    bool cursorVisible() const { return cursorVisible_; }
    int cursorShape() const { return cursorShape_; }  // VTERM_PROP_CURSORSHAPE_*
    bool altScreen() const { return altScreen_; }
    int bells() const { return bells_; }

private:
    static int onTermProp(VTermProp prop, VTermValue* value, void* self);
    static int onBell(void* self);

    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
    bool cursorVisible_ = true;
    int cursorShape_ = VTERM_PROP_CURSORSHAPE_BLOCK;
    bool altScreen_ = false;
    int bells_ = 0;
};

}  // namespace termtest
