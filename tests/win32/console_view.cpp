#include "tests/win32/console_view.hpp"


namespace consoleview {

namespace {

constexpr std::size_t SCREEN_BYTES = 4000;  // the 25 rows the console holds

void asShown(std::vector<std::uint8_t>& video, bool blink) {
    for (std::size_t i = 0; i + 1 < video.size() && i < SCREEN_BYTES; i += 2) {
        if (video[i] == 0x00 || video[i] == 0xFF) video[i] = 0x20;
        if (blink) video[i + 1] &= 0x7F;
    }
}

// The readable form of Linux, as Windows editors read it: a byte order
// mark in front, CR LF for LF.
std::vector<std::uint8_t> asWindowsText(const std::vector<std::uint8_t>& readable) {
    std::vector<std::uint8_t> out{0xEF, 0xBB, 0xBF};
    for (std::uint8_t b : readable) {
        if (b == '\n') out.push_back('\r');
        out.push_back(b);
    }
    return out;
}

}  // namespace

script::RunResult asTheConsoleShows(script::RunResult pc) {
    asShown(pc.vram, pc.blink);
    for (script::WaitSnapshot& wait : pc.waits) asShown(wait.screen, wait.blink);
    for (auto& [name, bytes] : pc.files) bytes = asWindowsText(bytes);
    return pc;
}

}  // namespace consoleview
