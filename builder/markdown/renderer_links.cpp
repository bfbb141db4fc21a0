// The Renderer's links and images, as a text browser shows them: a link's
// text with its number, the numbered addresses at the end of the document
// (or, as asked, each address after its text, or none); an image as its
// alternative text in brackets; the badges at the top of a README short.
#include "builder/markdown/renderer.hpp"

#include <algorithm>

#include "builder/line_wrap.hpp"
#include "builder/markdown/entities.hpp"
#include "builder/markdown/html_tags.hpp"

namespace builder::markdown {

namespace {

constexpr std::uint8_t SINGLE_RULE = 0xC4;  // ─ under the title of the list of addresses

// The text of cells, as bytes: to compare a link's text with its address.
std::string bytesOf(const Cells& cells, std::size_t from) {
    std::string bytes;
    for (std::size_t i = from; i < cells.size(); ++i) bytes += static_cast<char>(cells[i].byte);
    return bytes;
}

// An attribute's text (an address) with its entities decoded.
std::string attributeText(const MD_ATTRIBUTE& attribute) {
    std::string text;
    for (unsigned i = 0; attribute.substr_offsets && attribute.substr_offsets[i] < attribute.size; ++i) {
        const std::string_view piece(attribute.text + attribute.substr_offsets[i],
                                     attribute.substr_offsets[i + 1] - attribute.substr_offsets[i]);
        text += attribute.substr_types[i] == MD_TEXT_ENTITY ? decodeEntity(piece) : std::string(piece);
    }
    return text;
}

// Whether a link's text is its address already (an autolink, or a bare
// address md4c found), or the address leads within the page: no number then.
bool showsItself(const std::string& href, const std::string& shown) {
    const bool www = shown.starts_with("www.") && (href == "http://" + shown || href == "https://" + shown);
    return href.empty() || href[0] == '#' || href == shown || href == "mailto:" + shown || www;
}

// The last part of an image's address, which names an image without text.
std::string fileNameOf(const std::string& source) {
    std::string name = source.substr(0, source.find_first_of("?#"));
    while (!name.empty() && name.back() == '/') name.pop_back();
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void Renderer::enterLink(const MD_SPAN_A_DETAIL& detail) {
    links_.push_back({attributeText(detail.href), offsetOf(detail.href.text), inline_.size(), false});
}

// An HTML link is a link as a Markdown one is; <a> without an address (an
// anchor) is none.
void Renderer::addHtmlLink(const HtmlTag& tag, std::size_t offset) {
    if (tag.closing) {
        if (links_.empty() || !links_.back().html) return;
        // The number right after the link's text, before the blanks that end it.
        std::size_t blanks = 0;
        while (!inline_.empty() && inline_.back().byte == ' ' && inline_.size() > links_.back().textStart) {
            inline_.pop_back();
            ++blanks;
        }
        leaveLink();
        if (blanks > 0) inline_.push_back(Cell{' ', currentRun()});
        return;
    }
    if (tag.href.empty()) return;
    std::string href;
    for (std::size_t at = 0; at < tag.href.size();) {
        const std::size_t semicolon = tag.href[at] == '&' ? tag.href.find(';', at) : std::string::npos;
        if (semicolon != std::string::npos && semicolon - at < 48) {
            href += decodeEntity(std::string_view(tag.href).substr(at, semicolon + 1 - at));
            at = semicolon + 1;
        } else {
            href += tag.href[at++];
        }
    }
    links_.push_back({href, offset, inline_.size(), true});
}

// HTML links still open where their block ends end there.
void Renderer::endHtmlLinks() {
    while (!links_.empty() && links_.back().html) leaveLink();
}

void Renderer::leaveLink() {
    if (links_.empty()) return;
    const Link link = links_.back();
    links_.pop_back();
    if (showsItself(link.href, bytesOf(inline_, link.textStart))) return;
    if (linkStyle_ == LinkStyle::inline_) addLinkAddress(link);
    else if (linkStyle_ == LinkStyle::end) addLinkNumber(link);
}

// The address after the link's text, in the body's colour.
void Renderer::addLinkAddress(const Link& link) {
    linkAddress_ = true;
    if (!inline_.empty() && inline_.back().byte != ' ') inline_.push_back(Cell{' ', currentRun()});
    const std::size_t from = inline_.size();
    addText("<" + link.href + ">", link.hrefOffset);
    // An address is one word on the screen.
    for (std::size_t i = from; i < inline_.size(); ++i) inline_[i].glued = true;
    linkAddress_ = false;
}

// The link's number after its text; an address met before keeps its number.
void Renderer::addLinkNumber(const Link& link) {
    const auto [found, added] = numbers_.try_emplace(link.href, addresses_.size());
    if (added) addresses_.push_back({link.href, link.hrefOffset});
    const std::string number = "[" + std::to_string(found->second + 1) + "]";
    linkAddress_ = true;
    addText(number, link.hrefOffset);
    linkAddress_ = false;
}

void Renderer::enterImage(const MD_SPAN_IMG_DETAIL& detail) {
    if (image_++ > 0) return;
    imageSource_ = attributeText(detail.src);
    inline_.push_back(Cell{'[', currentRun()});
    imageStart_ = inline_.size();
}

void Renderer::leaveImage() {
    if (image_ == 0 || --image_ > 0) return;
    // A hard break in the image's text wrote out the row it began on.
    if (imageStart_ > inline_.size()) imageStart_ = inline_.size();
    if (inline_.size() == imageStart_) addText(fileNameOf(imageSource_), 0);
    inline_.push_back(Cell{']', currentRun()});
    if (links_.empty()) return;
    // An image inside a link: a badge, if its paragraph holds nothing else.
    if (!badges_.shown.empty()) badges_.shown.push_back(Cell{' '});
    badges_.shown.insert(badges_.shown.end(), inline_.begin() + static_cast<std::ptrdiff_t>(imageStart_ > 0 ? imageStart_ - 1 : 0),
                         inline_.end());
}

// An HTML image shows as a Markdown image does; one whose alt="" says it
// stands for no text shows nothing, as in a text browser.
void Renderer::addHtmlImage(const HtmlTag& tag, std::size_t offset) {
    if (tag.decorative) return;
    if (!inline_.empty() && inline_.back().byte != ' ') inline_.push_back(Cell{' ', currentRun()});
    const std::size_t start = inline_.size();
    inline_.push_back(Cell{'[', currentRun()});
    addHtmlAttribute(tag.alt, offset);
    if (inline_.size() == start + 1) addText(fileNameOf(tag.src), offset);
    inline_.push_back(Cell{']', currentRun()});
    // Outside a link, an image is text of its paragraph; inside one, a
    // badge, if the paragraph holds nothing else.
    if (links_.empty()) {
        badges_.prose = true;
        return;
    }
    if (!badges_.shown.empty()) badges_.shown.push_back(Cell{' '});
    badges_.shown.insert(badges_.shown.end(), inline_.begin() + static_cast<std::ptrdiff_t>(start), inline_.end());
}

// Text outside an image inside a link makes its paragraph more than badges.
void Renderer::noteProse(std::string_view text) {
    if (image_ > 0 && !links_.empty()) return;
    if (text.find_first_not_of(" \t\n") != std::string_view::npos) badges_.prose = true;
}

// A paragraph begins: it may be a row of badges.
void Renderer::startBadges() {
    badges_.prose = false;
    badges_.shown.clear();
    badges_.addressesBefore = addresses_.size();
}

// A paragraph of badges before the second heading shows their texts alone:
// no numbers, and their addresses are not listed.
void Renderer::keepBadgesShort() {
    if (!badges_.possible || badges_.prose || badges_.shown.empty()) return;
    inline_ = badges_.shown;
    for (std::size_t n = badges_.addressesBefore; n < addresses_.size(); ++n) numbers_.erase(addresses_[n].href);
    addresses_.resize(badges_.addressesBefore);
}

void Renderer::finish() {
    flushInline();
    if (addresses_.empty()) return;
    pendingBlank_ = true;
    separate();
    const Cells title = cellsOf("Links", Run::first);
    rows_.push_back(Row{title, NO_MARK});
    rows_.push_back(Row{Cells(title.size(), Cell{SINGLE_RULE, Run::first}), NO_MARK});
    rows_.push_back(Row{});
    for (std::size_t n = 0; n < addresses_.size(); ++n) {
        Cells text = cellsOf(("[" + std::to_string(n + 1) + "] ").c_str());
        const std::size_t label = text.size();
        writer_.addText(addresses_[n].href, addresses_[n].offset, Run::body, text);
        // An address is cut where the row ends, never broken at a blank.
        cutCells(text, WrapShape{width_, {}, Cells(std::min(label, width_ / 2)), NO_MARK}, rows_);
    }
}

}  // namespace builder::markdown
