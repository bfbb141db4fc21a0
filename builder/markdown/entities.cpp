#include "builder/markdown/entities.hpp"

#include <md4c-html.h>

namespace builder::markdown {

namespace {

// md_html hands over its output in pieces, so each is appended to the string.
void collect(const MD_CHAR* text, MD_SIZE size, void* output) {
    static_cast<std::string*>(output)->append(text, size);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isLetterOrDigit(char c) { return isLetter(c) || isDigit(c); }

// The three ways to write what stands between "&" and ";": "#x" and 1 to 6
// hexadecimal digits, "#" and 1 to 7 digits, or a letter and up to 47
// letters and digits.
struct EntityForm {
    std::string_view prefix;
    std::size_t longest;  // of what follows the prefix
    bool (*allowed)(char);
};
constexpr EntityForm ENTITY_FORMS[] = {
    {"#x", 6, isHexDigit}, {"#X", 6, isHexDigit}, {"#", 7, isDigit}, {"", 48, isLetterOrDigit}};

bool isEntityName(std::string_view name) {
    for (const EntityForm& form : ENTITY_FORMS) {
        if (name.substr(0, form.prefix.size()) != form.prefix) continue;
        const std::string_view rest = name.substr(form.prefix.size());
        if (rest.empty() || rest.size() > form.longest) return false;
        if (form.prefix.empty() && !isLetter(rest[0])) return false;
        for (const char c : rest)
            if (!form.allowed(c)) return false;
        return true;
    }
    return false;
}

// md4c-html writes the four characters HTML reserves as entities again.
std::string unescaped(std::string_view html) {
    static const std::pair<std::string_view, char> escapes[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
    std::string text;
    // One pass over the input, never over the result: &amp;lt; becomes &lt; and is not decoded
    // again.
    for (std::size_t i = 0; i < html.size();) {
        bool matched = false;
        for (const auto& [escape, character] : escapes) {
            if (html.substr(i, escape.size()) == escape) {
                text += character;
                i += escape.size();
                matched = true;
                break;
            }
        }
        if (!matched) text += html[i++];
    }
    return text;
}

}  // namespace

std::string decodeEntity(std::string_view entity) {
    // Only an entity's own syntax reaches md4c: other text there would be
    // parsed as Markdown, and md4c 0.4.8 reads past the end of a short input
    // that opens a link ("&[](;").
    if (entity.size() < 3 || entity.front() != '&' || entity.back() != ';' ||
        !isEntityName(entity.substr(1, entity.size() - 2)))
        return std::string(entity);
    // The entity alone is a paragraph of one character: <p>©</p>. It is
    // handed over as a string of its own, ended by a NUL, never as a slice.
    const std::string alone(entity);
    std::string html;
    if (md_html(alone.c_str(), static_cast<MD_SIZE>(alone.size()), collect, &html, MD_FLAG_NOHTML, 0) != 0)
        return alone;
    constexpr std::string_view open = "<p>", close = "</p>\n";
    std::string_view inner = html;
    if (inner.substr(0, open.size()) != open || inner.size() < open.size() + close.size() ||
        inner.substr(inner.size() - close.size()) != close)
        return alone;
    inner = inner.substr(open.size(), inner.size() - open.size() - close.size());
    return unescaped(inner);
}

}  // namespace builder::markdown
