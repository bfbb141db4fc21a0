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
// Taken by value, so that a caller done with the text gives it up (std::move)
// rather than have a copy made.
std::vector<std::uint8_t> withoutOverstrikes(std::vector<std::uint8_t> text);

}  // namespace app
