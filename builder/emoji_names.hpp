#pragma once
// GitHub's emoji shortcodes (:tada:, :x:, :heavy_check_mark:), the common
// ones: the emoji a name stands for, and the name an emoji is written as
// where code page 437 has no glyph near it.
#include <string>
#include <string_view>

namespace builder {

// The emoji of a shortcode's name (without its colons), or 0.
char32_t emojiNamed(std::string_view name);

// An emoji written as a shortcode (":rocket:"): its GitHub name where it has
// one here, else its Unicode name in lower case (":flower_playing_cards:").
// Empty for a character that is no emoji.
std::string shortcodeOf(char32_t cp);

}  // namespace builder
