#include "platform/host/terminal/size_notice.hpp"

#include "platform/host/terminal/frame.hpp"

namespace terminal {

namespace {

std::string sizeText(int cols, int rows) { return std::to_string(cols) + " x " + std::to_string(rows); }

// The notice's words; a size such as "80 x 25" is one of them.
std::vector<std::string> fullNotice(int cols, int rows) {
    return {"This", "document", "needs", "a", "window", "of", "at", "least", sizeText(PC_COLS, PC_ROWS),
            "(this", "one", "is", sizeText(cols, rows) + ")."};
}

// For a window too small to hold the whole sentence.
std::vector<std::string> shortNotice(int cols, int rows) {
    return {"Needs", sizeText(PC_COLS, PC_ROWS), "(is", sizeText(cols, rows) + ")."};
}

// The words filled greedily into lines of at most `width`.
std::vector<std::string> fill(const std::vector<std::string>& words, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    for (std::string word : words) {
        if (!line.empty() && line.size() + 1 + word.size() <= width) {
            line += ' ' + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        for (; word.size() > width; word.erase(0, width)) lines.push_back(word.substr(0, width));
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> sizeNoticeLines(int cols, int rows) {
    if (cols < 1 || rows < 1) return {};
    const auto width = static_cast<std::size_t>(cols), height = static_cast<std::size_t>(rows);
    std::vector<std::string> lines = fill(fullNotice(cols, rows), width);
    if (lines.size() > height) lines = fill(shortNotice(cols, rows), width);
    if (lines.size() > height) lines.resize(height);
    return lines;
}

}  // namespace terminal
