#include "platform/host/terminal/size_notice.hpp"

#include <cstdio>

#include "platform/host/terminal/frame.hpp"

namespace terminal {

namespace {

struct Word {
    const char* text;
    int length;
};

// Fills the words into lines of at most `cols`, greedily; writes the lines
// that fall within `rows` into `cells` when it is given. The number of lines.
int layOut(const Word* words, int count, int cols, int rows, std::string* cells) {
    int row = 0, col = 0;  // where the next character goes
    const auto put = [&](char c) {
        if (cells != nullptr && row < rows) (*cells)[static_cast<std::size_t>(row * cols + col)] = c;
        if (++col == cols) {  // a word wider than the window goes on in the next row
            ++row;
            col = 0;
        }
    };
    for (int w = 0; w < count; ++w) {
        const Word& word = words[w];
        if (col > 0 && col + 1 + word.length > cols) {
            ++row;
            col = 0;
        }
        if (col > 0) put(' ');
        for (int i = 0; i < word.length; ++i) put(word.text[i]);
    }
    return col > 0 ? row + 1 : row;
}

}  // namespace

std::string sizeNoticeCells(int cols, int rows) {
    if (cols < 1 || rows < 1) return {};
    char needed[16], own[32];
    const int neededLength = std::snprintf(needed, sizeof needed, "%d x %d", PC_COLS, PC_ROWS);
    const int ownLength = std::snprintf(own, sizeof own, "%d x %d).", cols, rows);
    const Word sentence[] = {{"This", 4},   {"document", 8}, {"needs", 5}, {"a", 1},
                             {"window", 6}, {"of", 2},       {"at", 2},    {"least", 5},
                             {needed, neededLength}, {"(this", 5}, {"one", 3}, {"is", 2}, {own, ownLength}};
    const Word brief[] = {{"Needs", 5}, {needed, neededLength}, {"(is", 3}, {own, ownLength}};
    std::string cells(static_cast<std::size_t>(cols * rows), ' ');
    constexpr int SENTENCE_WORDS = sizeof sentence / sizeof sentence[0];
    if (layOut(sentence, SENTENCE_WORDS, cols, rows, nullptr) <= rows)
        layOut(sentence, SENTENCE_WORDS, cols, rows, &cells);
    else
        layOut(brief, sizeof brief / sizeof brief[0], cols, rows, &cells);
    return cells;
}

}  // namespace terminal
