#pragma once
// Running the viewer on a document and reading back what the search left.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace searchtest {

// "line 0" ... "line n-1", to be changed where a test needs other text.
inline std::vector<std::string> numberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

inline std::vector<std::string> repeated(const std::string& token, int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), token);
}

inline std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The text of row 0, blanks at the end dropped: the top line of the page.
inline std::string topText(const script::RunResult& result) {
    std::string row = result.screenRow(0);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

// n character bytes from row, col, as stored in video memory.
inline std::string bytesAt(const script::RunResult& result, int row, int col, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text.push_back(static_cast<char>(result.charAt(row, col + i)));
    return text;
}

// Text cells (rows 0-23), counted linearly from 0, that carry the attribute.
inline std::vector<int> cellsWithAttr(const script::RunResult& result, std::uint8_t attr) {
    std::vector<int> cells;
    for (int cell = 0; cell < 24 * 80; ++cell) {
        if (result.attrAt(cell / 80, cell % 80) == attr) cells.push_back(cell);
    }
    return cells;
}

inline std::vector<int> cellRun(int row, int col, int n) {
    std::vector<int> cells;
    for (int i = 0; i < n; ++i) cells.push_back(row * 80 + col + i);
    return cells;
}

// From the start to topLine 30 of a document of at least 54 lines: PgDn, then six Downs.
inline std::vector<std::string> toTopLine30() {
    return join({{"PgDn"}, repeated("Down", 6)});
}

// The highlight of the default header: statusAttr 4Fh with bit 3.
constexpr std::uint8_t HIGHLIGHT = 0x4F;

// One step of a walk through a document, and what the screen shows after it.
struct Step {
    const char* what;
    std::vector<std::string> tokens;  // added to the tokens of the steps before
    std::string top;
    std::vector<int> highlight;
    int bells;
};

// Runs the tokens of each step after those of the steps before, and checks
// the top line, the highlighted cells and the bells after each.
inline void walk(const std::vector<std::uint8_t>& image, const std::vector<Step>& steps) {
    std::vector<std::string> tokens;
    for (const Step& step : steps) {
        tokens.insert(tokens.end(), step.tokens.begin(), step.tokens.end());
        script::RunResult r = script::runDocument(image, {}, tokens);
        SCOPED_TRACE(step.what);
        EXPECT_FALSE(r.ended);
        EXPECT_EQ(topText(r), step.top);
        EXPECT_EQ(cellsWithAttr(r, HIGHLIGHT), step.highlight);
        EXPECT_EQ(r.bells, step.bells);
    }
}

inline void walk(const std::vector<std::string>& lines, const std::vector<Step>& steps) {
    walk(testdoc::image(lines), steps);
}

}  // namespace searchtest
