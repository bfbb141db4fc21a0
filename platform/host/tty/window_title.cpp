/*
 * Turns a scroll position into a page number and wraps it, with the document's name, in the escape
 * sequence that sets the terminal's title.
 */
#include "platform/host/tty/window_title.hpp"

#include <cstdio>

#include "platform/host/terminal/frame.hpp"

namespace terminal {

PageInView pageInView(long topLine, long lineCount) {
    // Rounds up: 50 lines make 3 pages, and an empty document counts as one.
    const long pages = lineCount > 0 ? (lineCount + TEXT_ROWS - 1) / TEXT_ROWS : 1;
    // The view that reaches the last line shows the last page (End lands there).
    long page = topLine + TEXT_ROWS >= lineCount ? pages : (topLine < 0 ? 0 : topLine + TEXT_ROWS / 2) / TEXT_ROWS + 1;
    if (page > pages) page = pages;
    return PageInView{page, pages};
}

std::string titleBytes(const std::string& name, PageInView where) {
    std::string bytes = "\x1b]2;";
    // The cast keeps bytes from 80h up, which a signed char would make negative; a BEL let through
    // would end the title early.
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) bytes += c;
    char page[48];
    std::snprintf(page, sizeof page, ": page %ld of %ld\a", where.page, where.pages);
    return bytes + page;
}

}  // namespace terminal
