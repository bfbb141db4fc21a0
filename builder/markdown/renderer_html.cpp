// The Renderer's raw HTML: tags left out, the text between them kept, and
// what a tag still means on the screen (see html_tags.hpp).
#include "builder/markdown/renderer.hpp"

#include <algorithm>

#include "builder/markdown/entities.hpp"
#include "builder/markdown/html_tags.hpp"

namespace builder::markdown {

namespace {

constexpr std::size_t ENTITY_LONGEST = 48;  // "&" and a name of at most 47, as md4c allows

}  // namespace

// An HTML block: its tags are left out, the text between them is wrapped as
// paragraphs, apart where a block tag stands.
void Renderer::renderHtmlBlock() {
    inHtmlBlock_ = false;
    const std::string html = std::move(block_);
    block_.clear();
    std::size_t at = 0;
    while (at < html.size()) {
        const std::size_t tag = html[at] == '<' ? tagLength(html, at) : 0;
        if (tag != 0) {
            const std::string_view text = std::string_view(html).substr(at, tag);
            at += tag;
            const HtmlTag parsed = parseTag(text);
            if (parsed.kind == TagKind::hidden && !parsed.closing)
                at = hiddenContentEnd(html, at, text);
            else
                addTag(text);
            continue;
        }
        std::size_t end = at + 1;
        while (end < html.size() && !(html[end] == '<' && tagLength(html, end) != 0)) ++end;
        addHtmlText(std::string_view(html).substr(at, end - at), at);
        at = end;
    }
    flushInline();
}

// Text between HTML tags: runs of blanks and line ends are one blank, none
// at the start of a paragraph, and entities are their characters.
void Renderer::addHtmlText(std::string_view text, std::size_t blockAt) {
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!inline_.empty() && inline_.back().byte != ' ') inline_.push_back(Cell{' ', currentRun()});
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        if (c == '&') {
            const std::size_t semicolon = text.find(';', at);
            if (semicolon != std::string_view::npos && semicolon - at <= ENTITY_LONGEST) {
                addText(decodeEntity(text.substr(at, semicolon + 1 - at)), sourceOf(blockAt + at));
                at = semicolon + 1;
                continue;
            }
        }
        while (end < text.size() && text[end] != '&' && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' &&
               text[end] != '\r')
            ++end;
        addText(text.substr(at, end - at), sourceOf(blockAt + at));
        at = end;
    }
}

void Renderer::addTag(std::string_view text) {
    const HtmlTag tag = parseTag(text);
    const int step = tag.closing ? -1 : 1;
    switch (tag.kind) {
    case TagKind::lineBreak:
        flushInline();
        pendingBlank_ = false;
        break;
    case TagKind::block:
        flushInline();
        break;
    case TagKind::heading:
        flushInline();
        htmlHeading_ = std::max(0, htmlHeading_ + step);
        break;
    case TagKind::strong:
        htmlStrong_ = std::max(0, htmlStrong_ + step);
        break;
    case TagKind::code:
        htmlCode_ = std::max(0, htmlCode_ + step);
        break;
    case TagKind::cell:
        if (!tag.closing && !inline_.empty()) inline_.push_back(Cell{});
        break;
    case TagKind::image:
        addHtmlImage(tag, offsetOf(text.data()));
        break;
    case TagKind::mark:
        flushInline();
        pendingMarks_ |= tag.marks;
        break;
    case TagKind::ignored:
    case TagKind::hidden:  // inline, or closing: the tag alone goes
        break;
    }
}

// An attribute's value is text with entities, like the text between tags.
void Renderer::addHtmlAttribute(const std::string& value, std::size_t offset) {
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t semicolon = value[at] == '&' ? value.find(';', at) : std::string::npos;
        if (semicolon != std::string::npos && semicolon - at <= ENTITY_LONGEST) {
            addText(decodeEntity(std::string_view(value).substr(at, semicolon + 1 - at)), offset);
            at = semicolon + 1;
        } else {
            addText(std::string_view(value).substr(at, 1), offset);
            ++at;
        }
    }
}

}  // namespace builder::markdown
