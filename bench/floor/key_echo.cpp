// The floor of the terminal bench: a program that does only what every pager
// must, put the terminal in raw mode, draw a screen and answer each key with
// one write. What it costs is what the pseudo-terminal, the kernel and a
// start with libc cost; no program can answer a key in less.
#include <termios.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int ROWS = 24;
constexpr int COLS = 48;  // a line about as long as one the others send for Up or Down

void writeAll(const char* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t wrote = write(STDOUT_FILENO, bytes, n);
        if (wrote <= 0) return;
        bytes += wrote;
        n -= static_cast<std::size_t>(wrote);
    }
}

}  // namespace

int main() {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
    termios raw = saved;
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);

    char line[COLS + 2];
    std::memset(line, 'x', sizeof line);
    line[0] = '\r';
    line[1] = '\n';
    static const char CLEAR[] = "\033[H\033[2J";
    static char screen[sizeof CLEAR + ROWS * sizeof line];
    std::memcpy(screen, CLEAR, sizeof CLEAR - 1);
    std::size_t size = sizeof CLEAR - 1;
    for (int row = 0; row < ROWS; ++row, size += sizeof line) std::memcpy(screen + size, line, sizeof line);
    writeAll(screen, size);

    char in[256];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, in, sizeof in);
        if (got <= 0 || std::memchr(in, 'q', static_cast<std::size_t>(got)) != nullptr) break;
        writeAll(line, sizeof line);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return 0;
}
