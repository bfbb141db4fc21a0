#include "builder/markdown/renderer.hpp"

#include <algorithm>
#include <bit>

#include "builder/line_wrap.hpp"
#include "builder/markdown/entities.hpp"
#include "builder/markdown/html_tags.hpp"
#include "platform/host/cp437.hpp"

namespace builder::markdown {

namespace {

// The glyphs the renderer adds, all safe through standard output (none is a
// byte the DOS console acts on).
constexpr std::uint8_t BULLETS[2] = {0xFE, 0xF9};  // ■ ∙, by depth
constexpr std::uint8_t QUOTE_BAR = 0xB3;           // │
constexpr std::uint8_t DOUBLE_RULE = 0xCD;         // ═ under a heading of level 1
constexpr std::uint8_t SINGLE_RULE = 0xC4;         // ─ under level 2, and a thematic break
constexpr std::uint8_t CUT_MARK = 0xAF;            // » before the rest of a code line too wide
constexpr std::size_t CODE_INDENT = 2;
constexpr std::size_t ENTITY_LONGEST = 48;  // "&" and a name of at most 47, as md4c allows

void append(Cells& to, const Cells& from) { to.insert(to.end(), from.begin(), from.end()); }

// The text of cells, as bytes: to compare a link's text with its address.
std::string bytesOf(const Cells& cells, std::size_t from) {
    std::string bytes;
    for (std::size_t i = from; i < cells.size(); ++i) bytes += static_cast<char>(cells[i].byte);
    return bytes;
}

std::string attributeText(const MD_ATTRIBUTE& attribute) {
    std::string text;
    for (unsigned i = 0; attribute.substr_offsets && attribute.substr_offsets[i] < attribute.size; ++i) {
        const std::string_view piece(attribute.text + attribute.substr_offsets[i],
                                     attribute.substr_offsets[i + 1] - attribute.substr_offsets[i]);
        text += attribute.substr_types[i] == MD_TEXT_ENTITY ? decodeEntity(piece) : std::string(piece);
    }
    return text;
}

Align alignOf(const MD_BLOCK_TD_DETAIL& detail) {
    return detail.align == MD_ALIGN_RIGHT ? Align::right : detail.align == MD_ALIGN_CENTER ? Align::center : Align::left;
}

}  // namespace

Renderer::Renderer(std::string_view source, std::size_t width, CellWriter& writer, Rows& rows)
    : source_(source), width_(width), writer_(writer), rows_(rows) {}

// --- rows and their prefixes ---------------------------------------------

// Containers nested deeper than half a row give up their outer columns, so
// every row keeps half of its width for the text.
Cells Renderer::fitted(Cells prefix) const {
    const std::size_t most = width_ / 2;
    if (prefix.size() > most) prefix.erase(prefix.begin(), prefix.end() - static_cast<std::ptrdiff_t>(most));
    return prefix;
}

Cells Renderer::firstPrefix() {
    Cells prefix;
    for (Container& container : containers_) {
        append(prefix, container.markerShown ? container.continuation : container.marker);
        container.markerShown = true;
    }
    return fitted(std::move(prefix));
}

Cells Renderer::nextPrefix() const {
    Cells prefix;
    for (const Container& container : containers_) append(prefix, container.continuation);
    return fitted(std::move(prefix));
}

// The blank row between two blocks, in the containers of the one that follows.
void Renderer::separate() {
    if (pendingBlank_ && !rows_.empty()) rows_.push_back(blankRow(nextPrefix()));
    pendingBlank_ = false;
}

void Renderer::emitWrapped(const Cells& text) {
    separate();
    WrapShape shape{width_, firstPrefix(), nextPrefix(), pendingMarks_};
    pendingMarks_ = NO_MARK;
    wrapCells(text, shape, rows_);
}

void Renderer::emitRow(Cells cells) {
    separate();
    Cells row = firstPrefix();
    append(row, cells);
    rows_.push_back(Row{std::move(row), pendingMarks_});
    pendingMarks_ = NO_MARK;
}

bool Renderer::inTightList() const { return !lists_.empty() && lists_.back().tight; }

// A leaf block is done: the next block keeps a blank row from it, except
// between the items of a tight list.
void Renderer::endLeaf() {
    pendingBlank_ = !inTightList();
    htmlHeading_ = htmlStrong_ = htmlCode_ = 0;  // HTML tags left open end with their block
}

// Text gathered outside a paragraph (a tight list item's) is a paragraph.
void Renderer::flushInline() {
    while (!inline_.empty() && inline_.back().byte == ' ') inline_.pop_back();
    if (inline_.empty()) return;
    emitWrapped(inline_);
    inline_.clear();
    endLeaf();
}

// --- blocks ----------------------------------------------------------------

void Renderer::enterBlock(MD_BLOCKTYPE type, const void* detail) {
    if (type == MD_BLOCK_TH || type == MD_BLOCK_TD) {
        inline_.clear();
        if (inTableHead_) table_.aligns.push_back(alignOf(*static_cast<const MD_BLOCK_TD_DETAIL*>(detail)));
        return;
    }
    if (type == MD_BLOCK_THEAD || type == MD_BLOCK_TBODY) {
        inTableHead_ = type == MD_BLOCK_THEAD;
        return;
    }
    if (type == MD_BLOCK_TR) {
        table_.rows.emplace_back();
        return;
    }
    flushInline();
    switch (type) {
    case MD_BLOCK_QUOTE:
        separate();
        containers_.push_back({{Cell{QUOTE_BAR}, Cell{}}, {Cell{QUOTE_BAR}, Cell{}}});
        break;
    case MD_BLOCK_UL:
    case MD_BLOCK_OL: {
        separate();
        List list;
        list.ordered = type == MD_BLOCK_OL;
        if (list.ordered) {
            const auto& ol = *static_cast<const MD_BLOCK_OL_DETAIL*>(detail);
            list.tight = ol.is_tight != 0;
            list.number = ol.start;
            list.delimiter = ol.mark_delimiter;
        } else {
            list.tight = static_cast<const MD_BLOCK_UL_DETAIL*>(detail)->is_tight != 0;
        }
        lists_.push_back(list);
        break;
    }
    case MD_BLOCK_LI:
        separate();
        enterItem(*static_cast<const MD_BLOCK_LI_DETAIL*>(detail));
        break;
    case MD_BLOCK_H:
        heading_ = static_cast<const MD_BLOCK_H_DETAIL*>(detail)->level;
        break;
    case MD_BLOCK_CODE:
        inCodeBlock_ = true;
        block_.clear();
        pieces_.clear();
        break;
    case MD_BLOCK_HTML:
        inHtmlBlock_ = true;
        block_.clear();
        pieces_.clear();
        break;
    case MD_BLOCK_TABLE:
        table_ = Table{};
        break;
    default:  // the document, a paragraph, a thematic break: nothing to open
        break;
    }
}

void Renderer::leaveBlock(MD_BLOCKTYPE type, const void* detail) {
    (void)detail;
    switch (type) {
    case MD_BLOCK_TH:
    case MD_BLOCK_TD:
        if (!table_.rows.empty()) table_.rows.back().push_back(std::move(inline_));
        inline_.clear();
        return;
    case MD_BLOCK_QUOTE:
        flushInline();
        containers_.pop_back();
        pendingBlank_ = true;
        return;
    case MD_BLOCK_UL:
    case MD_BLOCK_OL:
        flushInline();
        lists_.pop_back();
        pendingBlank_ = !inTightList();
        return;
    case MD_BLOCK_LI:
        flushInline();
        containers_.pop_back();
        return;
    case MD_BLOCK_HR:
        emitRule();
        return;
    case MD_BLOCK_H:
        emitHeading();
        return;
    case MD_BLOCK_CODE:
        emitCode();
        return;
    case MD_BLOCK_HTML:
        renderHtmlBlock();
        return;
    case MD_BLOCK_P:
        flushInline();
        return;
    case MD_BLOCK_TABLE:
        separate();
        layOutTable(table_, firstPrefix(), width_, pendingMarks_, rows_);
        pendingMarks_ = NO_MARK;
        endLeaf();
        return;
    default:
        return;
    }
}

void Renderer::enterItem(const MD_BLOCK_LI_DETAIL& detail) {
    Cells marker;
    if (detail.is_task) {
        marker = cellsOf(detail.task_mark == ' ' ? "[ ] " : "[x] ");
    } else if (!lists_.empty() && lists_.back().ordered) {
        List& list = lists_.back();
        marker = cellsOf((std::to_string(list.number++) + list.delimiter + " ").c_str());
    } else {
        std::size_t depth = 0;
        for (const List& list : lists_) depth += list.ordered ? 0 : 1;
        marker = {Cell{BULLETS[(depth + 1) % 2]}, Cell{}};
    }
    containers_.push_back({marker, Cells(marker.size())});
}

void Renderer::emitHeading() {
    const std::size_t before = rows_.size() + (pendingBlank_ && !rows_.empty() ? 1 : 0);
    emitWrapped(inline_);
    inline_.clear();
    std::size_t longest = 0;
    const std::size_t prefixWidth = nextPrefix().size();
    for (std::size_t r = before; r < rows_.size(); ++r)
        longest = std::max(longest, rows_[r].cells.size() > prefixWidth ? rows_[r].cells.size() - prefixWidth : 0);
    if (heading_ <= 2 && longest > 0) {
        Cells rule = nextPrefix();
        rule.insert(rule.end(), longest, Cell{heading_ == 1 ? DOUBLE_RULE : SINGLE_RULE, Run::first});
        rows_.push_back(Row{std::move(rule), NO_MARK});
    }
    heading_ = 0;
    endLeaf();
}

// Code keeps every column: tabs go to stops of 8, and a line too wide is cut
// onto rows that begin with a mark.
void Renderer::emitCode() {
    inCodeBlock_ = false;
    if (!block_.empty() && block_.back() == '\n') block_.pop_back();
    separate();
    const Cells first = firstPrefix();
    std::size_t lineStart = 0;
    for (bool more = true; more;) {
        std::size_t lineEnd = block_.find('\n', lineStart);
        more = lineEnd != std::string::npos;
        if (!more) lineEnd = block_.size();
        Cells text;
        for (std::size_t at = lineStart; at < lineEnd;) {
            const std::size_t offset = sourceOf(at);
            char32_t cp = 0;
            if (!cp437::decodeUtf8(block_, at, cp)) {
                cp = 0xFFFD;
                ++at;
            }
            if (cp == '\t') CellWriter::addTab(0, Run::third, text);
            else writer_.addCharacter(cp, offset, Run::third, text);
        }
        WrapShape shape{width_, lineStart == 0 ? first : nextPrefix(), nextPrefix(), pendingMarks_};
        shape.first.insert(shape.first.end(), CODE_INDENT, Cell{});
        shape.next.push_back(Cell{CUT_MARK, Run::body});
        shape.next.push_back(Cell{});
        pendingMarks_ = NO_MARK;
        cutCells(text, shape, rows_);
        lineStart = lineEnd + 1;
    }
    block_.clear();
    endLeaf();
}

void Renderer::emitRule() {
    // The row's cells: the width less the prefix and a mark the rule carries.
    const std::size_t taken = nextPrefix().size() + static_cast<std::size_t>(std::popcount(pendingMarks_));
    const std::size_t length = width_ > taken ? width_ - taken : 1;
    emitRow(Cells(length, Cell{SINGLE_RULE}));
    endLeaf();
}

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
            addTag(std::string_view(html).substr(at, tag));
            at += tag;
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

// --- inline text ------------------------------------------------------------

Run Renderer::currentRun() const {
    if (heading_ > 0 || htmlHeading_ > 0) return Run::first;
    if (linkAddress_) return Run::body;
    if (code_ > 0 || htmlCode_ > 0) return Run::third;
    if (strong_ > 0 || htmlStrong_ > 0 || inTableHead_) return Run::second;
    return Run::body;
}

std::size_t Renderer::offsetOf(const char* text) const {
    const std::size_t offset = static_cast<std::size_t>(text - source_.data());
    return text >= source_.data() && offset <= source_.size() ? offset : 0;
}

std::size_t Renderer::sourceOf(std::size_t at) const {
    auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), at,
                                  [](std::size_t value, const Piece& p) { return value < p.at; });
    if (piece == pieces_.begin()) return 0;
    --piece;
    return piece->source + (at - piece->at);
}

void Renderer::addText(std::string_view text, std::size_t offset) {
    const Run run = currentRun();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        char32_t cp = 0;
        if (!cp437::decodeUtf8(text, at, cp)) {
            cp = 0xFFFD;
            ++at;
        }
        if (cp == '\t' || cp == '\n') cp = ' ';
        const std::size_t from = inline_.size();
        writer_.addCharacter(cp, offset + start, run, inline_);
        // A code span breaks no row: it is one word on the screen.
        if (code_ > 0)
            for (std::size_t i = from; i < inline_.size(); ++i) inline_[i].glued = true;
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
        addHtmlAttribute(tag.alt, offsetOf(text.data()));
        break;
    case TagKind::mark:
        flushInline();
        pendingMarks_ |= tag.marks;
        break;
    case TagKind::ignored:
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

void Renderer::enterSpan(MD_SPANTYPE type, const void* detail) {
    switch (type) {
    case MD_SPAN_EM:
    case MD_SPAN_STRONG:
        ++strong_;
        break;
    case MD_SPAN_CODE:
        ++code_;
        break;
    case MD_SPAN_A: {
        const auto& a = *static_cast<const MD_SPAN_A_DETAIL*>(detail);
        links_.push_back({attributeText(a.href), offsetOf(a.href.text), inline_.size()});
        break;
    }
    default:  // images show their text, which is their alternative text
        break;
    }
}

void Renderer::leaveSpan(MD_SPANTYPE type) {
    switch (type) {
    case MD_SPAN_EM:
    case MD_SPAN_STRONG:
        --strong_;
        break;
    case MD_SPAN_CODE:
        --code_;
        break;
    case MD_SPAN_A:
        if (!links_.empty()) {
            addLinkAddress(links_.back());
            links_.pop_back();
        }
        break;
    default:
        break;
    }
}

// A link shows its text and then its address, unless the text is the address
// (an autolink) or the address leads within the page.
void Renderer::addLinkAddress(const Link& link) {
    const std::string shown = bytesOf(inline_, link.textStart);
    if (link.href.empty() || link.href[0] == '#' || link.href == shown || link.href == "mailto:" + shown) return;
    linkAddress_ = true;
    if (!inline_.empty() && inline_.back().byte != ' ') inline_.push_back(Cell{' ', currentRun()});
    addText("<" + link.href + ">", link.hrefOffset);
    linkAddress_ = false;
}

void Renderer::text(MD_TEXTTYPE type, std::string_view text) {
    const std::size_t offset = offsetOf(text.data());
    if (inCodeBlock_ || inHtmlBlock_) {
        pieces_.push_back({block_.size(), offset});
        block_ += text;
        return;
    }
    switch (type) {
    case MD_TEXT_NULLCHAR:
        addText("\xEF\xBF\xBD", offset);
        break;
    case MD_TEXT_BR:
        emitWrapped(inline_);
        inline_.clear();
        break;
    case MD_TEXT_SOFTBR:
        inline_.push_back(Cell{' ', currentRun()});
        break;
    case MD_TEXT_ENTITY:
        addText(decodeEntity(text), offset);
        break;
    case MD_TEXT_HTML:
        addTag(text);
        break;
    default:  // normal text, code spans, mathematics
        addText(text, offset);
        break;
    }
}

}  // namespace builder::markdown
