#include "builder/markdown/github_markdown.hpp"

#include <cctype>

#include "builder/emoji_names.hpp"

namespace builder::markdown {

namespace {

constexpr std::pair<const char*, const char*> ALERTS[] = {
    {"[!NOTE]", "Note"}, {"[!TIP]", "Tip"}, {"[!IMPORTANT]", "Important"}, {"[!WARNING]", "Warning"},
    {"[!CAUTION]", "Caution"},
};

constexpr std::size_t LONGEST_SHORTCODE = 40;

bool isNameCharacter(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0 ||
           c == '_' || c == '+' || c == '-';
}

// The line at text[at], without its line end; `at` moves past it.
std::string_view nextLine(std::string_view text, std::size_t& at) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end < text.size() ? end + 1 : end;
    return line;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A scalar as YAML writes it, its quotes gone.
std::string unquoted(std::string_view value) {
    value = trimmed(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// "key: value" at the start of a line: the key's length, 0 when the line is none.
std::size_t keyLength(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos || (colon + 1 < line.size() && line[colon + 1] != ' ')) return 0;
    for (std::size_t i = 0; i < colon; ++i)
        if (!(std::isalnum(static_cast<unsigned char>(line[i])) != 0 || line[i] == '_' || line[i] == '-')) return 0;
    return colon;
}

}  // namespace

const char* alertTitle(const Cells& cells, std::size_t& markerLength) {
    for (const auto& [marker, title] : ALERTS) {
        const std::string_view wanted(marker);
        if (cells.size() < wanted.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < wanted.size() && same; ++i)
            same = std::toupper(cells[i].byte) == static_cast<unsigned char>(wanted[i]);
        if (same) {
            markerLength = wanted.size();
            return title;
        }
    }
    return nullptr;
}

char32_t shortcodeAt(std::string_view text, std::size_t at, std::size_t& length) {
    std::size_t end = at + 1;
    while (end < text.size() && end - at <= LONGEST_SHORTCODE && isNameCharacter(text[end])) ++end;
    if (end == at + 1 || end >= text.size() || text[end] != ':') return 0;
    const char32_t emoji = emojiNamed(text.substr(at + 1, end - at - 1));
    if (emoji != 0) length = end + 1 - at;
    return emoji;
}

FrontMatter frontMatterOf(std::string_view text) {
    FrontMatter found;
    std::size_t at = 0;
    if (nextLine(text, at) != "---") return found;
    FrontMatter matter;
    for (bool first = true; at < text.size();) {
        const std::string_view line = nextLine(text, at);
        // YAML's comments and blank lines say nothing of the page.
        if (trimmed(line).empty() || trimmed(line).front() == '#') continue;
        if (line == "---" || line == "...") {
            if (matter.fields.empty()) return found;
            matter.length = at;
            return matter;
        }
        const std::size_t key = keyLength(line);
        // The first line says whether this is YAML or a rule under which the text begins.
        if (first && key == 0) return found;
        first = false;
        if (key != 0) {
            matter.fields.emplace_back(std::string(line.substr(0, key)), unquoted(line.substr(key + 1)));
        } else if (!trimmed(line).empty() && !matter.fields.empty()) {
            // A nested value or a list item: part of the value of the key above.
            std::string& value = matter.fields.back().second;
            std::string_view item = trimmed(line);
            if (item.substr(0, 2) == "- ") item.remove_prefix(2);
            value += (value.empty() ? "" : ", ") + unquoted(item);
        }
    }
    return found;
}

}  // namespace builder::markdown
