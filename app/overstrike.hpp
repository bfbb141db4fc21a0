#pragma once
// Text as nroff and old pagers' sources write it: a character, a backspace
// and another character print over each other ("_\bX" underlined, "X\bX"
// bold). A pager shows the one that stays; so does `selfdoc view`.
#include <cstdint>
#include <vector>

namespace app {

// `text` with every backspace and the character before it taken out. A
// backspace at the start of a line has nothing to strike over and stays; a
// text that is no UTF-8 (UTF-16 holds 08h inside its characters) stays whole.
std::vector<std::uint8_t> withoutOverstrikes(const std::vector<std::uint8_t>& text);

}  // namespace app
