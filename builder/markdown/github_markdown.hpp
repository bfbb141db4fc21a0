#pragma once
// What GitHub adds to Markdown and md4c leaves as text: the alerts that open
// a quote ("> [!NOTE]"), emoji shortcodes (:tada:) and the YAML front matter
// at the top of a page.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builder/cells.hpp"

namespace builder::markdown {

// The title of the alert whose marker begins `cells` ("[!NOTE]" gives
// "Note"), and the marker's length; nullptr when they begin with none.
// Whether the marker stands alone on its line is the caller's to see.
const char* alertTitle(const Cells& cells, std::size_t& markerLength);

// The emoji of a shortcode that begins at text[at] (at its first colon), and
// the shortcode's length; 0 when none begins there.
char32_t shortcodeAt(std::string_view text, std::size_t at, std::size_t& length);

struct FrontMatter {
    std::size_t length = 0;                                   // bytes of the source it takes, 0 when none
    std::vector<std::pair<std::string, std::string>> fields;  // its top-level keys and their values
};

// The front matter the text begins with: a line "---", YAML lines, a line
// "---" or "...".
FrontMatter frontMatterOf(std::string_view text);

}  // namespace builder::markdown
