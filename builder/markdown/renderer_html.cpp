// The Renderer's raw HTML: tags left out, the text between them kept, and
// what a tag still means on the screen (see html_tags.hpp).
#include "builder/markdown/renderer.hpp"

#include <algorithm>

#include "builder/markdown/entities.hpp"
#include "builder/markdown/html_tags.hpp"

namespace builder::markdown {

namespace {

constexpr std::size_t ENTITY_LONGEST = 48;  // "&" and a name of at most 47, as md4c allows

bool breaksText(TagKind kind) {
    return kind == TagKind::block || kind == TagKind::lineBreak || kind == TagKind::heading || kind == TagKind::mark ||
           kind == TagKind::table || kind == TagKind::row;
}

}  // namespace

// An HTML block: its tags are left out, the text between them is wrapped as
// paragraphs, apart where a block tag stands.
void Renderer::renderHtmlBlock() {
    inHtmlBlock_ = false;
    const std::string html = std::move(block_);
    block_.clear();
    startBadges();
    std::size_t at = 0;
    while (at < html.size()) {
        const std::size_t tag = html[at] == '<' ? tagLength(html, at) : 0;
        if (tag != 0) {
            const std::string_view text = std::string_view(html).substr(at, tag);
            at += tag;
            const HtmlTag parsed = parseTag(text);
            // The text between tags that break it is a paragraph, which may be a row of badges.
            const bool breaks = breaksText(parsed.kind) && htmlTable_.depth == 0;
            if (breaks) keepBadgesShort();
            if (parsed.kind == TagKind::hidden && !parsed.closing)
                at = hiddenContentEnd(html, at, text);
            else
                addTag(text);
            if (breaks) startBadges();
            continue;
        }
        std::size_t end = at + 1;
        while (end < html.size() && !(html[end] == '<' && tagLength(html, end) != 0)) ++end;
        addHtmlText(std::string_view(html).substr(at, end - at), at);
        at = end;
    }
    // A table that goes on past a blank line: what it holds so far.
    if (htmlTable_.depth > 0) layOutHtmlTable();
    endHtmlLinks();
    keepBadgesShort();
    flushInline();
}

// The tags of a table while one is open; false for those that mean inside a
// cell what they mean elsewhere (colour, images, marks).
bool Renderer::addTableTag(const HtmlTag& tag) {
    const bool outermost = htmlTable_.depth == 1;
    switch (tag.kind) {
    case TagKind::table:
        htmlTable_.depth += tag.closing ? -1 : 1;
        if (htmlTable_.depth == 0) {
            htmlTable_.depth = 1;
            layOutHtmlTable();
        }
        return true;
    case TagKind::row:
        if (!outermost) break;
        endHtmlCell();
        if (!tag.closing) htmlTable_.table.rows.emplace_back();
        return true;
    case TagKind::cell:
        if (!outermost) break;
        endHtmlCell();
        if (tag.closing) return true;
        flushInline();  // text outside the cells shows before the table, as in a browser
        if (htmlTable_.table.rows.empty()) htmlTable_.table.rows.emplace_back();
        if (htmlTable_.table.rows.size() == 1 && !tag.header) htmlTable_.table.headed = false;
        htmlTable_.inCell = true;
        htmlTable_.headerCell = tag.header;
        return true;
    case TagKind::heading:
        htmlHeading_ = std::max(0, htmlHeading_ + (tag.closing ? -1 : 1));
        return true;
    case TagKind::block:
    case TagKind::lineBreak:
        break;
    default:
        return false;
    }
    // Inside a cell, what would break the text is a blank: a cell is one text.
    if (!inline_.empty() && inline_.back().byte != ' ') inline_.push_back(Cell{' ', currentRun()});
    return true;
}

void Renderer::endHtmlCell() {
    if (!htmlTable_.inCell) return;
    htmlTable_.inCell = false;
    while (!inline_.empty() && inline_.back().byte == ' ') inline_.pop_back();
    htmlTable_.table.rows.back().push_back(std::move(inline_));
    inline_.clear();
}

void Renderer::layOutHtmlTable() {
    endHtmlCell();
    Table table = std::move(htmlTable_.table);
    htmlTable_ = HtmlTable{};
    std::erase_if(table.rows, [](const std::vector<Cells>& row) { return row.empty(); });
    std::size_t columns = 0;
    bool text = false;
    for (const auto& row : table.rows) {
        columns = std::max(columns, row.size());
        for (const Cells& cell : row) text = text || !cell.empty();
    }
    if (!text) return;
    table.aligns.assign(columns, Align::left);
    if (table.rows.size() == 1) table.headed = false;
    separate();
    layOutTable(table, firstPrefix(), width_, pendingMarks_, rows_);
    pendingMarks_ = NO_MARK;
    endLeaf();
}

// Text between HTML tags: runs of blanks and line ends are one blank, none
// at the start of a paragraph, and entities are their characters.
void Renderer::addHtmlText(std::string_view text, std::size_t blockAt) {
    noteProse(text);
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
    if (htmlTable_.depth > 0 && addTableTag(tag)) return;
    switch (tag.kind) {
    case TagKind::table:
        if (tag.closing) break;
        flushInline();
        htmlTable_.depth = 1;
        break;
    case TagKind::row:
        flushInline();
        break;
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
    case TagKind::cell:  // outside a table
        if (!tag.closing && !inline_.empty()) inline_.push_back(Cell{});
        break;
    case TagKind::image:
        addHtmlImage(tag, offsetOf(text.data()));
        break;
    case TagKind::link:
        addHtmlLink(tag, offsetOf(text.data()));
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
