#include "platform/host/terminal/size_notice.hpp"

#include "platform/host/terminal/frame.hpp"

namespace terminal {

namespace {

struct Word {
    const char* text;
    int length;
};

// Fills the words into lines of at most `cols`, greedily; writes the lines
// that fall within `rows` into `cells` when it is given. The number of lines.
int layOut(const Word* words, int count, int cols, int rows, char* cells) {
    int row = 0, col = 0;  // where the next character goes
    const auto put = [&](char c) {
        if (cells != nullptr && row < rows) cells[row * cols + col] = c;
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

// Appends the decimal digits of n (0 or more) at text[length]; the new length.
int appendNumber(char* text, int length, int n) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) text[length++] = digits[--count];
    return length;
}

// "COLS x ROWS" and the ending, at text; its length.
int sizeText(char* text, int cols, int rows, const char* ending) {
    int length = appendNumber(text, 0, cols);
    text[length++] = ' ';
    text[length++] = 'x';
    text[length++] = ' ';
    length = appendNumber(text, length, rows);
    while (*ending != '\0') text[length++] = *ending++;
    return length;
}

}  // namespace

std::string sizeNoticeCells(int cols, int rows) {
    if (cols < 1 || rows < 1) return {};
    std::string cells(static_cast<std::size_t>(cols * rows), ' ');
    writeSizeNotice(cols, rows, cells.data());
    return cells;
}

void writeSizeNotice(int cols, int rows, char* cells) {
    if (cols < 1 || rows < 1) return;
    for (int i = 0; i < cols * rows; ++i) cells[i] = ' ';
    char needed[32], own[32];
    const int neededLength = sizeText(needed, PC_COLS, PC_ROWS, "");
    const int ownLength = sizeText(own, cols, rows, ").");
    const Word sentence[] = {{"This", 4},   {"document", 8}, {"needs", 5}, {"a", 1},
                             {"window", 6}, {"of", 2},       {"at", 2},    {"least", 5},
                             {needed, neededLength}, {"(this", 5}, {"one", 3}, {"is", 2}, {own, ownLength}};
    const Word brief[] = {{"Needs", 5}, {needed, neededLength}, {"(is", 3}, {own, ownLength}};
    constexpr int SENTENCE_WORDS = sizeof sentence / sizeof sentence[0];
    if (layOut(sentence, SENTENCE_WORDS, cols, rows, nullptr) <= rows)
        layOut(sentence, SENTENCE_WORDS, cols, rows, cells);
    else
        layOut(brief, sizeof brief / sizeof brief[0], cols, rows, cells);
}

}  // namespace terminal
