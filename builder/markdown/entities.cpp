/*
 * Decodes one HTML entity by rendering it with md4c-html as a document of its own and taking the
 * text from the paragraph that comes back. collect gathers the output, decodeEntity strips the
 * paragraph's tags, and unescaped turns back what the renderer escaped.
 */
#include "builder/markdown/entities.hpp"

#include <md4c-html.h>

namespace builder::markdown {

namespace {

// md_html hands over its output in pieces, so each is appended to the string.
void collect(const MD_CHAR* text, MD_SIZE size, void* output) {
    static_cast<std::string*>(output)->append(text, size);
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
    // The entity alone is a paragraph of one character: <p>©</p>.
    std::string html;
    if (md_html(entity.data(), static_cast<MD_SIZE>(entity.size()), collect, &html, MD_FLAG_NOHTML, 0) != 0)
        return std::string(entity);
    constexpr std::string_view open = "<p>", close = "</p>\n";
    std::string_view inner = html;
    // Output in another shape returns the entity as written; the size check keeps the subtractions
    // from going below zero.
    if (inner.substr(0, open.size()) != open || inner.size() < open.size() + close.size() ||
        inner.substr(inner.size() - close.size()) != close)
        return std::string(entity);
    inner = inner.substr(open.size(), inner.size() - open.size() - close.size());
    return unescaped(inner);
}

}  // namespace builder::markdown
