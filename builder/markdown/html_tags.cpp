/*
 * Recognises raw HTML tags and comments by scanning characters, without building a tree or
 * checking that tags pair up. A slice measured by tagLength is what parseTag takes: it reads the
 * lower-cased name, turns it into a kind, and looks up attributes for images and links alone. For
 * a hidden kind, hiddenContentEnd then finds where the skipped content stops. Nothing is kept
 * between calls, so nesting and open tags are for the caller to track.
 */
#include "builder/markdown/html_tags.hpp"

#include <cctype>

#include "builder/cells.hpp"

namespace builder::markdown {

namespace {

// Leaves `at` on the first character that is no letter or digit, so the caller can read on from
// there; the name is empty when `at` already stands on one.
std::string lowerName(std::string_view tag, std::size_t& at) {
    std::string name;
    while (at < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[at])) != 0))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[at++])));
    return name;
}

bool oneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

TagKind kindOf(const std::string& name) {
    if (name == "br") return TagKind::lineBreak;
    // The digit test keeps "hr" out: its second character is outside 1 to 6, so it falls through
    // to the blocks below.
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') return TagKind::heading;
    if (oneOf(name, {"b", "strong", "em", "i"})) return TagKind::strong;
    if (oneOf(name, {"code", "kbd", "tt", "samp"})) return TagKind::code;
    if (oneOf(name, {"td", "th"})) return TagKind::cell;
    if (name == "tr") return TagKind::row;
    if (name == "table") return TagKind::table;
    if (name == "img") return TagKind::image;
    if (name == "a") return TagKind::link;
    if (oneOf(name, {"script", "style", "template"})) return TagKind::hidden;
    if (oneOf(name, {"p", "div", "hr", "li", "ul", "ol", "dl", "dt", "dd", "thead", "tbody",
                     "tfoot", "blockquote", "pre", "center", "details", "summary", "section", "article", "header",
                     "footer", "nav", "main", "aside", "figure", "figcaption", "picture"}))
        return TagKind::block;
    // Unknown names end here, and so does the empty name that "<!DOCTYPE html>" gives.
    return TagKind::ignored;
}

// The value of attribute `wanted` in a tag, quoted or not; `given` tells
// whether the tag has it.
std::string attribute(std::string_view tag, std::string_view wanted, bool& given) {
    given = false;
    std::size_t at = 1;
    while (at < tag.size() && std::isalnum(static_cast<unsigned char>(tag[at]))) ++at;
    // Each round reads one name and its value. Values are stepped over whole, so in <img
    // title="alt=x" alt="y"> the alt found is "y".
    while (at < tag.size()) {
        while (at < tag.size() && !std::isalnum(static_cast<unsigned char>(tag[at]))) ++at;
        const std::string name = lowerName(tag, at);
        while (at < tag.size() && (tag[at] == '-' || tag[at] == '_' || tag[at] == ':' || std::isalnum(static_cast<unsigned char>(tag[at])))) ++at;
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        // A name without "=" has no value to skip; `at` already stands at what follows it.
        if (at >= tag.size() || tag[at] != '=') continue;
        ++at;
        while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
        std::size_t end = at;
        if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
            const char quote = tag[at++];
            end = tag.find(quote, at);
            // An unclosed quote takes the rest of the tag as its value.
            if (end == std::string_view::npos) end = tag.size();
        } else {
            while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>') ++end;
        }
        // The first attribute of that name wins, its value returned as written, with case and
        // entities untouched.
        if (name == wanted) {
            given = true;
            return std::string(tag.substr(at, end - at));
        }
        at = end + 1;
    }
    return {};
}

}  // namespace

std::size_t hiddenContentEnd(std::string_view html, std::size_t at, std::string_view opening) {
    std::size_t nameAt = 1;
    const std::string closing = "</" + lowerName(opening, nameAt);
    // The bound keeps html[at + matched] inside the text for the whole comparison.
    for (; at + closing.size() <= html.size(); ++at) {
        std::size_t matched = 0;
        while (matched < closing.size() &&
               std::tolower(static_cast<unsigned char>(html[at + matched])) == closing[matched])
            ++matched;
        if (matched == closing.size()) {
            const std::size_t end = html.find('>', at);
            // A closing tag that lacks its ">" hides everything to the end.
            return end == std::string_view::npos ? html.size() : end + 1;
        }
    }
    return html.size();
}

std::size_t tagLength(std::string_view html, std::size_t at) {
    if (html.substr(at, 4) == "<!--") {
        const std::size_t end = html.find("-->", at + 4);
        // An unclosed comment runs to the end of the text, whereas an unclosed tag below gives 0
        // and so counts as none.
        return end == std::string_view::npos ? html.size() - at : end + 3 - at;
    }
    if (at + 1 >= html.size()) return 0;
    const char next = html[at + 1];
    // In "a < b" a space follows the "<", so no tag begins there.
    if (!std::isalpha(static_cast<unsigned char>(next)) && next != '/' && next != '!' && next != '?') return 0;
    const std::size_t end = html.find('>', at);
    return end == std::string_view::npos ? 0 : end + 1 - at;
}

HtmlTag parseTag(std::string_view tag) {
    HtmlTag parsed;
    if (tag.substr(0, 4) == "<!--") {
        // "<!-- F2 -->" has 11 characters: 4 for the opening and 3 for the end leave " F2 ",
        // trimmed below. The size test stops the subtraction from wrapping round on a comment as
        // short as "<!-->".
        std::string_view inside = tag.substr(4, tag.size() >= 7 ? tag.size() - 7 : 0);
        while (!inside.empty() && std::isspace(static_cast<unsigned char>(inside.front()))) inside.remove_prefix(1);
        while (!inside.empty() && std::isspace(static_cast<unsigned char>(inside.back()))) inside.remove_suffix(1);
        if (inside == "F2" || inside == "F3") {
            parsed.kind = TagKind::mark;
            parsed.marks = inside == "F2" ? F2_MARK : F3_MARK;
        }
        return parsed;
    }
    std::size_t at = 1;
    if (at < tag.size() && tag[at] == '/') {
        parsed.closing = true;
        ++at;
    }
    const std::string name = lowerName(tag, at);
    parsed.kind = kindOf(name);
    parsed.header = name == "th";
    if (parsed.kind == TagKind::image) {
        bool given = false;
        parsed.alt = attribute(tag, "alt", given);
        // An absent alt and alt="" both come back empty, and `given` alone tells them apart. It
        // must be read here, before the src lookup overwrites it.
        parsed.decorative = given && parsed.alt.empty();
        parsed.src = attribute(tag, "src", given);
    }
    if (parsed.kind == TagKind::link) {
        bool given = false;
        parsed.href = attribute(tag, "href", given);
    }
    return parsed;
}

}  // namespace builder::markdown
