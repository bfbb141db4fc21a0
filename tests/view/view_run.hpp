#pragma once
// Running the viewer on the emulated PC for the behaviour tests, and reading
// back what a person would see.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"

namespace viewtest {

inline script::RunResult run(const std::vector<std::uint8_t>& image,
                             const std::vector<std::string>& tokens, const std::string& tail = "",
                             bool monochrome = false, bool mouse = true) {
    script::RunOptions options;
    options.tail = tail;
    options.monochrome = monochrome;
    options.mouse = mouse;
    return script::runDocument(image, options, tokens);
}

// A row's characters as bytes (00h and 20h both read as a blank), blanks at
// the end cut off.
inline std::string rowText(const script::RunResult& r, int row) {
    std::string text;
    for (int col = 0; col < 80; ++col) {
        std::uint8_t c = r.charAt(row, col);
        text += c == 0x00 ? ' ' : static_cast<char>(c);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The rows 0 to 23 as text.
inline std::vector<std::string> textRows(const script::RunResult& r) {
    std::vector<std::string> rows;
    for (int row = 0; row < 24; ++row) rows.push_back(rowText(r, row));
    return rows;
}

// The number N of the "line N" on row 0 of a numbered document, -1 for none.
inline int topLine(const script::RunResult& r) {
    std::string top = rowText(r, 0);
    if (top.rfind("line ", 0) != 0) return -1;
    return std::stoi(top.substr(5));
}

// The rows a page of a numbered document from `first` shows.
inline std::vector<std::string> numberedPage(int first, int lineCount) {
    std::vector<std::string> rows;
    for (int row = 0; row < 24; ++row)
        rows.push_back(first + row < lineCount ? "line " + std::to_string(first + row) : "");
    return rows;
}

inline std::string statusText() {
    return std::string(" ESC:Exit   F1:Help   F/R:Find/Repeat   #:Page   Home   End   PgUp  ") +
           "\x18\x19" + "  PgDn";
}

inline std::string pauseStatusText() {
    return " Press Any Key to Continue" + std::string(41, ' ') + "ESC to Quit";
}

}  // namespace viewtest
