#include "builder/markdown/renderer.hpp"

#include <algorithm>
#include <bit>

#include "builder/line_wrap.hpp"
#include "codec/cp437.hpp"

namespace builder::markdown {

namespace {

// The glyphs the renderer adds, all safe through standard output (none is a
// byte the DOS console acts on).
constexpr std::uint8_t BULLETS[2] = {0xFE, 0xF9};  // ■ ∙, by depth
constexpr std::uint8_t QUOTE_BAR = 0xB3;           // │
constexpr std::uint8_t DOUBLE_RULE = 0xCD;         // ═ under a heading of level 1
constexpr std::uint8_t SINGLE_RULE = 0xC4;         // ─ under level 2, and a thematic break
constexpr std::size_t CODE_INDENT = 2;
constexpr std::size_t FOLD_INDENT = 2;             // the rest of the line, under its own indent and a little more

void append(Cells& to, const Cells& from) { to.insert(to.end(), from.begin(), from.end()); }

Align alignOf(const MD_BLOCK_TD_DETAIL& detail) {
    return detail.align == MD_ALIGN_RIGHT ? Align::right : detail.align == MD_ALIGN_CENTER ? Align::center : Align::left;
}

}  // namespace

Renderer::Renderer(std::string_view source, const ParsedText& parsed, std::size_t width, LinkStyle links,
                   CellWriter& writer, Rows& rows)
    : source_(source), parsed_(parsed), width_(width), linkStyle_(links), writer_(writer), rows_(rows) {}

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
    WrapShape shape{width_, firstPrefix(), nextPrefix(), pendingMarks_, true};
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
    const bool firstInQuote = quoteOpened_;
    quoteOpened_ = false;
    if (type == MD_BLOCK_TH || type == MD_BLOCK_TD) {
        inline_.clear();
        inTableCell_ = true;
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
        quoteOpened_ = true;
        break;
    case MD_BLOCK_P:
        alertPossible_ = firstInQuote;
        firstLineEnd_ = std::string::npos;
        startBadges();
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
        if (heading_ >= 2) badges_.possible = false;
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
        endHtmlLinks();
        if (!table_.rows.empty()) table_.rows.back().push_back(std::move(inline_));
        inline_.clear();
        inTableCell_ = false;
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
        endHtmlLinks();
        emitHeading();
        return;
    case MD_BLOCK_CODE:
        emitCode();
        return;
    case MD_BLOCK_HTML:
        renderHtmlBlock();
        return;
    case MD_BLOCK_P:
        endHtmlLinks();
        keepBadgesShort();
        if (alertPossible_) emitAlertTitle();
        if (htmlTable_.depth > 0) layOutHtmlTable();  // opened inside the paragraph and not closed there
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

// GitHub's alert: a quote whose first line is "[!NOTE]" (or TIP, IMPORTANT,
// WARNING, CAUTION) is a note with that title.
void Renderer::emitAlertTitle() {
    alertPossible_ = false;
    std::size_t marker = 0;
    const char* title = alertTitle(inline_, marker);
    // The marker stands alone on its line.
    if (title == nullptr || marker != std::min(firstLineEnd_, inline_.size())) return;
    inline_.erase(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(marker));
    if (!inline_.empty()) inline_.erase(inline_.begin());  // the line end after the marker
    emitRow(cellsOf(title, Run::second));
}

void Renderer::frontMatter(const FrontMatter& matter) {
    Table table;
    table.rows.resize(2);
    for (const auto& [key, value] : matter.fields) {
        table.aligns.push_back(Align::left);
        table.rows[0].emplace_back();
        writer_.addText(key, 0, Run::second, table.rows[0].back());
        table.rows[1].emplace_back();
        writer_.addText(value, 0, Run::body, table.rows[1].back());
    }
    layOutTable(table, firstPrefix(), width_, pendingMarks_, rows_);
    pendingMarks_ = NO_MARK;
    pendingBlank_ = true;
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

// Code keeps every column: tabs go to stops of 8, and a line too wide goes on
// over rows that end in a mark, as an editor folds it, the rest indented.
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
            const std::size_t end = std::min(block_.find('\t', at), lineEnd);
            writer_.addText(std::string_view(block_).substr(at, end - at), sourceOf(at), Run::third, text);
            if (end < lineEnd) writer_.addTab(0, Run::third, text);
            at = end + 1;
        }
        WrapShape shape{width_, lineStart == 0 ? first : nextPrefix(), nextPrefix(), pendingMarks_};
        shape.first.insert(shape.first.end(), CODE_INDENT, Cell{});
        shape.next.insert(shape.next.end(), foldIndent(text, shape.next.size()), Cell{});
        pendingMarks_ = NO_MARK;
        foldCells(text, shape, Cell{CONTINUED, Run::body}, rows_);
        lineStart = lineEnd + 1;
    }
    block_.clear();
    endLeaf();
}

// The blanks before the rest of a folded line: the code's indent, the line's
// own and FOLD_INDENT more, while half the row stays for the text.
std::size_t Renderer::foldIndent(const Cells& line, std::size_t prefix) const {
    std::size_t own = 0;
    while (own < line.size() && line[own].byte == ' ') ++own;
    const std::size_t room = width_ > prefix ? (width_ - prefix) / 2 : 0;
    return std::min(CODE_INDENT + own + FOLD_INDENT, room);
}

void Renderer::emitRule() {
    // The row's cells: the width less the prefix and a mark the rule carries.
    const std::size_t taken = nextPrefix().size() + static_cast<std::size_t>(std::popcount(pendingMarks_));
    const std::size_t length = width_ > taken ? width_ - taken : 1;
    emitRow(Cells(length, Cell{SINGLE_RULE}));
    endLeaf();
}

}  // namespace builder::markdown
