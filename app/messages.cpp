#include "app/messages.hpp"

#include <cstdio>

#include "codec/shown_text.hpp"

namespace app {

std::string shownSafely(const std::string& text) { return shown::safely(text); }

void tell(const std::string& line) {
    const std::string text = shownSafely(line) + "\n";
    std::fputs(text.c_str(), stderr);
}

std::string shellWord(const std::string& word) {
    constexpr const char* PLAIN = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_@%+=:,./-";
    const std::string named = !word.empty() && word[0] == '-' ? "./" + word : word;
    if (!named.empty() && named.find_first_not_of(PLAIN) == std::string::npos) return named;
    std::string quoted = "'";
    for (const char c : named) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace app
