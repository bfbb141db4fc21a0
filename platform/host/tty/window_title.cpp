#include "platform/host/tty/window_title.hpp"

#include <cstdio>

#include "codec/cp437.hpp"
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

namespace {

// C1 (U+0080-U+009F) as a terminal takes it: a character that UTF-8 spells
// in two bytes, or a lone byte 80h-9Fh that an 8-bit terminal reads as a
// control (9Bh is CSI).
bool isC1(char32_t cp) { return cp >= 0x80 && cp <= 0x9F; }

}  // namespace

// The name without any control: C0, DEL, C1, and bytes that are not UTF-8
// (which a terminal may read as C1) are left out.
std::string titleBytes(const std::string& name, PageInView where) {
    std::string bytes = "\x1b]2;";
    for (std::size_t at = 0; at < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[at]);
        if (c < 0x80) {
            if (c >= 0x20 && c != 0x7F) bytes += name[at];
            ++at;
            continue;
        }
        const std::size_t start = at;
        char32_t cp = 0;
        if (!cp437::decodeUtf8(name, at, cp)) {
            ++at;
            continue;
        }
        if (!isC1(cp)) bytes.append(name, start, at - start);
    }
    char page[48];
    std::snprintf(page, sizeof page, ": page %ld of %ld\a", where.page, where.pages);
    return bytes + page;
}

}  // namespace terminal
