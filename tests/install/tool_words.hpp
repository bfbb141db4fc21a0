#pragma once
// The words a user types to selfdoc, read from what the program itself says
// in its --help and in the --help of each command: the commands, every option
// (-o, --normal, ...) and the viewer's switches (/s ...). The man page and the
// completions must know each of them.
#include <cctype>
#include <set>
#include <string>

#include "tests/app/tool_process.hpp"

namespace installtest {

inline bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// The options and switches standing as words in a usage text.
inline void collectOptions(const std::string& text, std::set<std::string>& words) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const bool starts = (text[i] == '-' || text[i] == '/') && (i == 0 || (!wordChar(text[i - 1]) && text[i - 1] != '/'));
        if (!starts) continue;
        std::size_t end = i + 1;
        if (text[i] == '-' && text[end] == '-') ++end;
        if (end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]))) continue;
        while (end < text.size() && wordChar(text[end])) ++end;
        const std::string word = text.substr(i, end - i);
        // A switch is one letter; a longer /word is a path.
        if (word[0] != '/' || word.size() == 2) words.insert(word);
        i = end;
    }
}

// The commands, as the lines "  selfdoc COMMAND ..." of the usage name them.
inline std::set<std::string> commands(const std::string& usage) {
    std::set<std::string> names;
    std::size_t at = 0;
    while ((at = usage.find("\n  selfdoc ", at)) != std::string::npos) {
        at += 11;
        std::size_t end = at;
        while (end < usage.size() && std::islower(static_cast<unsigned char>(usage[end]))) ++end;
        if (end > at) names.insert(usage.substr(at, end - at));
    }
    return names;
}

struct ToolWords {
    std::set<std::string> commands;
    std::set<std::string> options;  // of the tool and of any command, and the switches
};

inline ToolWords toolWords() {
    const std::string dir = tooltest::freshDirectory();
    ToolWords words;
    const std::string usage = tooltest::runTool({"--help"}, dir).out;
    words.commands = commands(usage);
    collectOptions(usage, words.options);
    for (const std::string& command : words.commands) {
        const auto help = tooltest::runTool({command, "--help"}, dir);
        if (help.status == 0) collectOptions(help.out, words.options);
    }
    rmdir(dir.c_str());
    return words;
}

// `word` stands in `text` on its own, not as a part of a longer word.
inline bool mentions(const std::string& text, const std::string& word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || !wordChar(text[at - 1]);
        const bool after = at + word.size() == text.size() || !wordChar(text[at + word.size()]);
        if (before && after) return true;
    }
    return false;
}

}  // namespace installtest
