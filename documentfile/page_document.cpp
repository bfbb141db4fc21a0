#include "documentfile/page_document.hpp"

#include <cstring>
#include <string>
#include <utility>

#include "documentfile/gzip_data.hpp"

namespace app {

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
    const std::size_t element = page.find(PAGE_IMAGE_ELEMENT);
    if (element == std::string_view::npos)
        return unrecognised("not a document: an HTML file without a selfdoc page's document image");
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

}  // namespace app
