#include "platform/web/page_file.hpp"

#include <string_view>

#include "codec/cp437.hpp"
#include "codec/pc_keys.hpp"
#include "documentfile/page_packing.hpp"
#include "platform/web/page_parts.hpp"

namespace web {
namespace {

// Text for an element or an attribute: never markup.
std::string escapeHtml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// A JSON string inside a script element: '<' escaped, so nothing in it can
// end the element.
void appendJsonString(std::string& out, char32_t cp) {
    out += '"';
    if (cp == U'"' || cp == U'\\') {
        out += '\\';
        out += static_cast<char>(cp);
    } else if (cp == U'<') {
        out += "\\u003C";
    } else {
        cp437::appendUtf8(out, cp);
    }
    out += '"';
}

struct BrowserKey {
    const char* name;  // KeyboardEvent.key
    pckeys::NamedKey key;
};

constexpr BrowserKey NAMED_KEYS[] = {
    {"ArrowUp", pckeys::NamedKey::Up},       {"ArrowDown", pckeys::NamedKey::Down},
    {"ArrowLeft", pckeys::NamedKey::Left},   {"ArrowRight", pckeys::NamedKey::Right},
    {"Home", pckeys::NamedKey::Home},        {"End", pckeys::NamedKey::End},
    {"PageUp", pckeys::NamedKey::PgUp},      {"PageDown", pckeys::NamedKey::PgDn},
    {"Insert", pckeys::NamedKey::Ins},       {"Delete", pckeys::NamedKey::Del},
};

// KeyboardEvent.code of the keys that Alt combines with, and their ASCII.
struct AltKey {
    const char* code;
    char ascii;
};

constexpr AltKey ALT_KEYS[] = {
    {"Minus", '-'}, {"Equal", '='}, {"BracketLeft", '['}, {"BracketRight", ']'}, {"Semicolon", ';'},
    {"Quote", '\''}, {"Backquote", '`'}, {"Backslash", '\\'}, {"Comma", ','}, {"Period", '.'},
    {"Slash", '/'}, {"Backspace", 0x08}, {"Enter", 0x0D}, {"Tab", 0x09}, {"Escape", 0x1B},
};

void appendKeyForms(std::string& out, const std::string& name, pckeys::NamedKey key) {
    using pckeys::Modifiers;
    out += "\"" + name + "\":[" + std::to_string(pckeys::scanCode(key, Modifiers{})) + "," +
           std::to_string(pckeys::scanCode(key, Modifiers{true, false, false})) + "," +
           std::to_string(pckeys::scanCode(key, Modifiers{false, true, false})) + "," +
           std::to_string(pckeys::scanCode(key, Modifiers{false, false, true})) + "]";
}

// "PREFIXNAME":scan code of Alt with ASCII. Names here are made by appending
// piece by piece: GCC 12 takes a literal added to a temporary string
// ("F" + std::to_string(n)) for an overlapping copy (-Wrestrict).
void appendAltKey(std::string& out, std::string_view prefix, std::string_view name, char ascii) {
    out += '"';
    out += prefix;
    out += name;
    out += "\":";
    out += std::to_string(pckeys::altScanCode(static_cast<std::uint8_t>(ascii)));
}

// The machine's tables for the page's script: the glyph of each character
// byte, the scan codes of the keys, and the byte each typed character gives.
std::string machineTables() {
    std::string out = "{\"glyphs\":[";
    for (int b = 0; b < 256; ++b) {
        if (b > 0) out += ',';
        appendJsonString(out, cp437::displayGlyph(static_cast<std::uint8_t>(b)));
    }
    out += "],\"keys\":{";
    for (const BrowserKey& k : NAMED_KEYS) {
        appendKeyForms(out, k.name, k.key);
        out += ',';
    }
    // F1 to F10, as the PC had them: F11 and F12 stay the browser's (full
    // screen, its tools), as the viewer has no use for them.
    for (int n = 0; n < 10; ++n) {
        std::string name = "F";
        name += std::to_string(n + 1);
        appendKeyForms(out, name, pckeys::functionKey(n));
        out += n < 9 ? "," : "";
    }
    out += "},\"alt\":{";
    for (char c = 'A'; c <= 'Z'; ++c) {
        appendAltKey(out, "Key", std::string_view(&c, 1), c);
        out += ',';
    }
    for (char c = '0'; c <= '9'; ++c) {
        appendAltKey(out, "Digit", std::string_view(&c, 1), c);
        out += ',';
    }
    for (const AltKey& k : ALT_KEYS) {
        appendAltKey(out, "", k.code, k.ascii);
        out += &k != &ALT_KEYS[std::size(ALT_KEYS) - 1] ? "," : "";
    }
    // Beyond ASCII: every character of the code page, and the look-alikes
    // people type for some of its glyphs.
    out += "},\"typed\":{";
    bool first = true;
    for (char32_t cp = 0x80; cp < 0x3000; ++cp) {
        std::uint8_t byte;
        if ((cp >= 0xD800 && cp < 0xE000) || !cp437::fromUnicode(cp, byte)) continue;
        out += first ? "\"" : ",\"";
        first = false;
        out += std::to_string(cp) + "\":" + std::to_string(byte);
    }
    out += "}}";
    return out;
}

struct Field {
    std::string_view marker;
    std::string value;
};

// The template with each marker replaced by its value, in one pass: nothing
// inserted (a title, say) is ever read for markers again.
std::string fillTemplate(std::string_view text, const Field* fields, std::size_t count) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t mark = text.find('%', at);
        if (mark == std::string_view::npos) break;
        out.append(text.substr(at, mark - at));
        at = mark + 1;
        const Field* field = nullptr;
        for (std::size_t i = 0; i < count && !field; ++i) {
            if (text.substr(mark).starts_with(fields[i].marker)) field = &fields[i];
        }
        if (!field) {
            out += '%';
            continue;
        }
        out += field->value;
        at = mark + field->marker.size();
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

bool pageAvailable() { return webpage::binarySize > 0 && webviewer::binarySize > 0; }

std::string pageFor(const std::vector<std::uint8_t>& image, std::size_t recordsOffset,
                    const std::string& title) {
    const std::string_view page(reinterpret_cast<const char*>(webpage::binary), webpage::binarySize);
    // Should zlib fail, the image goes in as it is.
    std::vector<std::uint8_t> packed = documentfile::gzipped(image);
    const bool gzip = !packed.empty() || image.empty();
    if (!gzip) packed = image;
    const Field fields[] = {
        {"%TITLE%", escapeHtml(title)},
        {"%TABLES%", machineTables()},
        {"%VIEWER%", documentfile::base64(webviewer::binary, webviewer::binarySize)},
        {"%RECORDS%", std::to_string(recordsOffset)},
        {"%ENCODING%", gzip ? "gzip" : "raw"},
        {"%IMAGE%", documentfile::base64(packed.data(), packed.size())},
    };
    return fillTemplate(page, fields, std::size(fields));
}

}  // namespace web
