#pragma once
// GitHub's emoji shortcodes (:tada:, :x:, :heavy_check_mark:), the common
// ones: the emoji a name stands for, and the name an emoji is written as
// where code page 437 has no glyph near it.
#include <string_view>

namespace builder {

// The emoji of a shortcode's name (without its colons), or 0.
char32_t emojiNamed(std::string_view name);

// The name of an emoji, or empty when it has none here.
std::string_view nameOfEmoji(char32_t cp);

}  // namespace builder
