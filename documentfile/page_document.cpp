#include "documentfile/page_document.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "documentfile/gzip_data.hpp"

namespace documentfile {

namespace {

constexpr std::string_view DOCTYPE = "<!doctype html";
constexpr std::string_view END_TAG = "</script>";
constexpr std::string_view PAGE_END = "</html>";

// The value of `name="..."` at `at` (the name with its leading space), or
// false when the text there is not that attribute.
bool readAttribute(std::string_view page, std::size_t& at, std::string_view name, std::string_view& value) {
    const std::string opening = " " + std::string(name) + "=\"";
    if (page.substr(at, opening.size()) != opening) return false;
    const std::size_t from = at + opening.size();
    const std::size_t close = page.find('"', from);
    if (close == std::string_view::npos) return false;
    value = page.substr(from, close - from);
    at = close + 1;
    return true;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Base64 with its padding, white space allowed around and between groups (as
// the browser's atob allows it); nothing else.
Result<std::vector<std::uint8_t>> fromBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int held = 0;     // characters of the group so far
    int padding = 0;  // '=' seen: nothing but more '=' and white space may follow
    for (const char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            if (held + padding < 2) return refused("its image's base64 text has '=' out of place");
            ++padding;
            if (held + padding > 4) return refused("its image's base64 text has '=' out of place");
            continue;
        }
        const int value = base64Value(c);
        if (value < 0) return refused("its image's base64 text holds a character outside base64");
        if (padding > 0) return refused("its image's base64 text goes on after its '=' padding");
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++held == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            held = 0;
        }
    }
    if (held == 1 || (padding > 0 && held + padding != 4)) return refused("its image's base64 text is cut short");
    if (held == 2) out.push_back(static_cast<std::uint8_t>(group >> 4));
    if (held == 3) {
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return out;
}

// One gzip member, unpacked to no more than LARGEST_PAGE_IMAGE bytes.
Result<std::vector<std::uint8_t>> gunzipImage(const std::vector<std::uint8_t>& packed) {
    GzipUnpacked unpacked = unpackGzipData(packed, LARGEST_PAGE_IMAGE, false);
    switch (unpacked.outcome) {
    case GzipOutcome::whole: return std::move(unpacked.bytes);
    case GzipOutcome::noMemory: return refused("cannot unpack its image: out of memory");
    case GzipOutcome::tooLarge:
        return refused("its image unpacks to more than " + std::to_string(LARGEST_PAGE_IMAGE) +
                       " bytes, larger than any document image");
    case GzipOutcome::cutShort: return refused("its image's gzip data is cut short");
    case GzipOutcome::trailing: return refused("its image's gzip data is followed by other bytes");
    case GzipOutcome::damaged: break;
    }
    return refused("its image's gzip data is damaged");
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[at + i]) != word[i]) return false;
    return true;
}

// Where a start tag that opens at `at` ends (behind its '>'), quoted
// attribute values read whole; npos when it does not end.
std::size_t tagEnd(std::string_view page, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at + 1; i < page.size(); ++i) {
        const char c = page[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Whether the tag's attributes name the id "document-image", in any of the
// ways HTML writes an attribute.
bool hasImageId(std::string_view tag) {
    constexpr std::string_view ID = "document-image";
    std::size_t i = 1;
    while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '>' && tag[i] != '/') ++i;  // the tag's name
    while (i < tag.size()) {
        while (i < tag.size() && (isSpace(tag[i]) || tag[i] == '/')) ++i;
        const std::size_t name = i;
        while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '=' && tag[i] != '>' && tag[i] != '/') ++i;
        const bool isId = i - name == 2 && lower(tag[name]) == 'i' && lower(tag[name + 1]) == 'd';
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i == tag.size() || tag[i] != '=') {
            if (i < tag.size() && tag[i] == '>') return false;
            continue;
        }
        ++i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        std::size_t from = i, to = i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            from = i + 1;
            to = tag.find(tag[i], from);
            if (to == std::string_view::npos) return false;
            i = to + 1;
        } else {
            while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '>') ++i;
            to = i;
        }
        if (isId) return tag.substr(from, to - from) == ID;
    }
    return false;
}

// The elements whose text is not markup: a tag in it is no tag.
constexpr std::string_view RAW_TEXT[] = {"script", "style", "title", "textarea", "xmp", "iframe", "noembed",
                                         "noframes", "noscript"};

// Where the browser finds the element of id "document-image": the first
// start tag with that id, outside comments and the text of the elements
// above (an element only in a comment, or in a script's text, is none).
std::size_t findImageElement(std::string_view page) {
    for (std::size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at)) {
        if (page.substr(at, 4) == "<!--") {
            // "<!-->" and "<!--->" end at once; otherwise "-->" or "--!>" ends it.
            if (page.substr(at + 4, 1) == ">") { at += 5; continue; }
            if (page.substr(at + 4, 2) == "->") { at += 6; continue; }
            const std::size_t close = std::min(page.find("-->", at + 4), page.find("--!>", at + 4));
            if (close == std::string_view::npos) return std::string_view::npos;
            at = page.find('>', close) + 1;
            continue;
        }
        const bool letter = at + 1 < page.size() && lower(page[at + 1]) >= 'a' && lower(page[at + 1]) <= 'z';
        if (!letter) {  // an end tag, a declaration, or a '<' that is text
            ++at;
            continue;
        }
        const std::size_t end = tagEnd(page, at);
        if (end == std::string_view::npos) return std::string_view::npos;
        if (hasImageId(page.substr(at, end - at))) return at;
        const std::string_view* raw = nullptr;
        for (const std::string_view& name : RAW_TEXT) {
            const std::size_t after = at + 1 + name.size();
            if (startsWithNoCase(page, at + 1, name) && after < page.size() &&
                (isSpace(page[after]) || page[after] == '>' || page[after] == '/'))
                raw = &name;
        }
        at = end;
        if (raw == nullptr) continue;
        // Its text runs to its end tag.
        const std::string closing = "</" + std::string(*raw);
        while (at < page.size() && !startsWithNoCase(page, at, closing)) ++at;
    }
    return std::string_view::npos;
}

}  // namespace

bool looksLikePage(const std::uint8_t* start, std::size_t n) {
    if (n < DOCTYPE.size()) return false;
    for (std::size_t i = 0; i < DOCTYPE.size(); ++i) {
        const char c = static_cast<char>(start[i]);
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != DOCTYPE[i]) return false;
    }
    return true;
}

LoadedDocument parsePageDocument(std::string_view page) {
    const std::size_t element = findImageElement(page);
    if (element == std::string_view::npos)
        return unrecognised("not a document: an HTML file without a selfdoc page's document image");
    if (page.substr(element, PAGE_IMAGE_ELEMENT.size()) != PAGE_IMAGE_ELEMENT)
        return refused("a selfdoc web page whose document image element is damaged");
    // The viewer's module and script follow the image: a page that lost its
    // end would show nothing in a browser, and may have lost more.
    std::size_t last = page.size();
    while (last > 0 && isSpace(page[last - 1])) --last;
    if (!page.substr(0, last).ends_with(PAGE_END))
        return refused("a selfdoc web page cut short: it does not end with " + std::string(PAGE_END));
    std::size_t at = element + PAGE_IMAGE_ELEMENT.size();
    std::string_view records;
    std::string_view encoding;
    if (!readAttribute(page, at, "data-records", records) || !readAttribute(page, at, "data-encoding", encoding) ||
        page.substr(at, 1) != ">")
        return refused("a selfdoc web page whose document image element is damaged");
    ++at;
    const std::size_t end = page.find(END_TAG, at);
    if (end == std::string_view::npos) return refused("a selfdoc web page cut short inside its document image");

    // The records' offset: a decimal number below the largest image.
    std::size_t recordsOffset = 0;
    if (records.empty() || records.size() > 8) return refused("a selfdoc web page whose data-records is not a number");
    for (const char c : records) {
        if (c < '0' || c > '9') return refused("a selfdoc web page whose data-records is not a number");
        recordsOffset = recordsOffset * 10 + static_cast<std::size_t>(c - '0');
    }
    if (encoding != "gzip" && encoding != "raw")
        return refused("a selfdoc web page whose image has an unknown encoding (not gzip or raw)");

    Result<std::vector<std::uint8_t>> decoded = fromBase64(page.substr(at, end - at));
    if (!decoded.ok()) return refused("a selfdoc web page: " + decoded.error());
    if (encoding == "gzip") {
        decoded = gunzipImage(decoded.value());
        if (!decoded.ok()) return refused("a selfdoc web page: " + decoded.error());
    } else if (decoded.value().size() > LARGEST_PAGE_IMAGE) {
        return refused("a selfdoc web page whose image is larger than any document image");
    }
    Document document;
    document.form = DocumentForm::webPage;
    document.recordsOffset = recordsOffset;
    document.image = std::move(decoded.value());
    return document;
}

}  // namespace documentfile
