// The Renderer's inline text: spans and their colour runs, entities, what
// GitHub adds to the text, and the text md4c hands over.
#include "builder/markdown/renderer.hpp"

#include <algorithm>

#include "builder/markdown/entities.hpp"
#include "codec/cp437.hpp"

namespace builder::markdown {

Run Renderer::currentRun() const {
    if (heading_ > 0 || htmlHeading_ > 0) return Run::first;
    if (linkAddress_) return Run::body;
    if (code_ > 0 || htmlCode_ > 0) return Run::third;
    if (strong_ > 0 || htmlStrong_ > 0 || inTableHead_ || (htmlTable_.inCell && htmlTable_.headerCell))
        return Run::second;
    return Run::body;
}

std::size_t Renderer::offsetOf(const char* text) const {
    const std::string& parsed = parsed_.text;
    const std::size_t offset = static_cast<std::size_t>(text - parsed.data());
    return text >= parsed.data() && offset <= parsed.size() ? parsed_.sourceOffset(offset) : 0;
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
    const std::size_t from = inline_.size();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\t\n", at), text.size());
        writer_.addText(text.substr(at, end - at), offset + at, run, inline_);
        if (end < text.size()) inline_.push_back(Cell{' ', run});
        at = end + 1;
    }
    // A code span breaks no row: it is one word on the screen.
    if (code_ > 0)
        for (std::size_t i = from; i < inline_.size(); ++i) inline_[i].glued = true;
}

void Renderer::enterSpan(MD_SPANTYPE type, const void* detail) {
    switch (type) {
    case MD_SPAN_EM:
    case MD_SPAN_STRONG:
        ++strong_;
        break;
    case MD_SPAN_CODE:
        if (code_++ == 0) codeStart_ = inline_.size();
        break;
    case MD_SPAN_DEL:
        addText("[-", 0);  // struck-out text between the marks of a word diff
        break;
    case MD_SPAN_A:
        enterLink(*static_cast<const MD_SPAN_A_DETAIL*>(detail));
        break;
    case MD_SPAN_IMG:
        enterImage(*static_cast<const MD_SPAN_IMG_DETAIL*>(detail));
        break;
    default:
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
        if (--code_ == 0) breakLongCode();
        break;
    case MD_SPAN_DEL:
        addText("-]", 0);
        break;
    case MD_SPAN_A:
        leaveLink();
        break;
    case MD_SPAN_IMG:
        leaveImage();
        break;
    default:
        break;
    }
}

// A code span is one word on the screen, but one wider than a row breaks at
// its own blanks rather than inside a word.
void Renderer::breakLongCode() {
    const std::size_t prefix = nextPrefix().size();
    if (codeStart_ > inline_.size() || inline_.size() - codeStart_ <= (width_ > prefix ? width_ - prefix : 0)) return;
    for (std::size_t i = codeStart_; i < inline_.size(); ++i)
        if (inline_[i].byte == ' ') inline_[i].glued = false;
}

// The blanks after a comment, where blanks (or the paragraph's start) are before it.
void Renderer::dropBlanksAfterComment(std::string_view& text, std::size_t& offset) const {
    if (!inline_.empty() && inline_.back().byte != ' ') return;
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
        ++offset;
    }
}

// Prose with what GitHub makes of it: HTML comments, which md4c leaves as
// text where a blank line is inside them, never show, and shortcodes are
// their emoji.
void Renderer::addProse(std::string_view text, std::size_t offset) {
    if (afterComment_) dropBlanksAfterComment(text, offset);
    afterComment_ = false;
    while (!text.empty()) {
        if (inComment_) {
            const std::size_t end = text.find("-->");
            if (end == std::string_view::npos) return;
            inComment_ = false;
            text.remove_prefix(end + 3);
            offset += end + 3;
            dropBlanksAfterComment(text, offset);
            continue;
        }
        const std::size_t start = text.find("<!--");
        if (start == std::string_view::npos) break;
        // A comment never closed is text, as on GitHub.
        if (source_.find("-->", offset + start + 4) == std::string_view::npos) break;
        addWithShortcodes(text.substr(0, start), offset);
        inComment_ = true;
        text.remove_prefix(start + 4);
        offset += start + 4;
    }
    addWithShortcodes(text, offset);
}

void Renderer::addWithShortcodes(std::string_view text, std::size_t offset) {
    std::size_t from = 0;
    for (std::size_t at = text.find(':'); at != std::string_view::npos; at = text.find(':', at + 1)) {
        std::size_t length = 0;
        const char32_t emoji = shortcodeAt(text, at, length);
        if (emoji == 0) continue;
        addText(text.substr(from, at - from), offset + from);
        std::string utf8;
        cp437::appendUtf8(utf8, emoji);
        addText(utf8, offset + at);
        from = at + length;
        at = from - 1;
    }
    addText(text.substr(from), offset + from);
}

// A code span; in a table's cell, GitHub takes "\|" for the "|" that would
// otherwise end the cell.
void Renderer::addCode(std::string_view text, std::size_t offset) {
    if (!inTableCell_) {
        addText(text, offset);
        return;
    }
    for (std::size_t at = text.find("\\|"); at != std::string_view::npos; at = text.find("\\|")) {
        addText(text.substr(0, at), offset);
        text.remove_prefix(at + 1);
        offset += at + 1;
    }
    addText(text, offset);
}

void Renderer::text(MD_TEXTTYPE type, std::string_view text) {
    const std::size_t offset = offsetOf(text.data());
    if (inCodeBlock_ || inHtmlBlock_) {
        pieces_.push_back({block_.size(), offset});
        block_ += text;
        return;
    }
    if (inComment_ && type != MD_TEXT_NORMAL) {
        if (type == MD_TEXT_HTML && text.find("-->") != std::string_view::npos) inComment_ = false;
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
        firstLineEnd_ = std::min(firstLineEnd_, inline_.size());
        // None at the start of a row, as after an HTML <br>.
        if (!inline_.empty()) inline_.push_back(Cell{' ', currentRun()});
        break;
    case MD_TEXT_ENTITY:
        addText(decodeEntity(text), offset);
        break;
    case MD_TEXT_HTML:
        addTag(text);
        afterComment_ = text.ends_with("-->");
        break;
    case MD_TEXT_NORMAL:
        noteProse(text);
        addProse(text, offset);
        break;
    case MD_TEXT_CODE:
        noteProse(text);
        addCode(text, offset);
        break;
    default:  // mathematics
        addText(text, offset);
        break;
    }
}

}  // namespace builder::markdown
