#include "core/console/field.hpp"

#include "core/pc_codes.hpp"
#include "core/services.hpp"

namespace core {

// Start values: resetViewer.
InputField pageField;  // PAGE_FIELD_AT_START
InputField findField;  // FIND_FIELD_AT_START

namespace {

// The lower bound is compared as a signed byte, so 80h-FFh lie below every
// bound from 00h to 7Fh; the upper bound is compared unsigned.
bool accepts(const InputField& field, std::uint8_t c) {
    if (static_cast<std::int8_t>(c) < static_cast<std::int8_t>(field.lowest)) return false;
    return c <= field.highest;
}

// One place back, blanked through the BIOS in the attribute the cell has.
void eraseLastEcho() {
    bios::CursorState cursor = bios::getCursor();
    std::uint8_t col = cursor.col == 0 ? 0 : static_cast<std::uint8_t>(cursor.col - 1);
    bios::setCursorPosition(cursor.row, col);
    bios::writeChar(0x20, 1);
}

}  // namespace

bool readField(InputField& field) {
    std::uint8_t freePlaces = field.capacity;
    std::uint8_t at = 0;
    bool accepted = false;
    for (;;) {
        std::uint8_t c = dos::inputWithBreakCheck();
        if (c == BACKSPACE) {
            if (at == 0) continue;
            --at;
            ++freePlaces;
            eraseLastEcho();
        } else if (c == ESC) {
            accepted = false;
            break;
        } else if (c == ENTER) {
            accepted = true;
            break;
        } else if (c == 0x00) {
            dos::inputWithBreakCheck();  // the scan code of an extended key, dropped
        } else if (accepts(field, c)) {
            field.buffer[at++] = c;
            dos::displayOutput(c);
            if (--freePlaces == 0) {
                accepted = true;  // full: ends without waiting for Enter
                break;
            }
        }
    }
    field.length = static_cast<std::uint8_t>(field.capacity - freePlaces);
    return accepted;
}

}  // namespace core
