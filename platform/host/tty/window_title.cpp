#include "platform/host/tty/window_title.hpp"

#include "platform/host/terminal/frame.hpp"

namespace terminal {

std::string pageTitle(const std::string& name, long topLine, long lineCount) {
    const long pages = lineCount > 0 ? (lineCount + TEXT_ROWS - 1) / TEXT_ROWS : 1;
    // The view that reaches the last line shows the last page (End lands there).
    long page = topLine + TEXT_ROWS >= lineCount ? pages : (topLine < 0 ? 0 : topLine + TEXT_ROWS / 2) / TEXT_ROWS + 1;
    if (page > pages) page = pages;
    return name + ": page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::string titleBytes(const std::string& title) {
    std::string bytes = "\x1b]2;";
    for (const char c : title)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) bytes += c;
    return bytes + "\a";
}

}  // namespace terminal
