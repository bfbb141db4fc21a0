// Showing a document in the user's terminal: which streams are the terminal,
// the machine that fits the terminal's colours, the run, and what is left on
// the normal screen afterwards.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codec/cp437.hpp"
#include "codec/readable_text.hpp"
#include "codec/shown_text.hpp"
#include "platform/host/tty/terminal_host.hpp"
#include "platform/pc/viewer_run.hpp"

namespace {

// Standard output open and sent elsewhere than a terminal (a file, a pipe,
// a device), as a DOS redirection would.
bool outputRedirected() {
    struct stat st{};
    return fstat(STDOUT_FILENO, &st) == 0 && isatty(STDOUT_FILENO) == 0;
}

int needsTerminal() {
    std::fprintf(stderr,
                 "selfdoc: showing a document needs a terminal as standard input or output; "
                 "/s writes its pages to standard output, `selfdoc text FILE` its plain text\n");
    return 1;
}

int openTerminal() {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (isatty(STDIN_FILENO)) return dup(STDIN_FILENO);
    if (isatty(STDOUT_FILENO)) return dup(STDOUT_FILENO);
    return -1;
}

// The text an ending wrote after the viewer last waited (a write error, the
// syntax text), on the normal screen, since the viewer's own screen is gone
// (or was never drawn).
void showLastWords(int fd, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return;
    std::string text;
    for (const std::uint8_t b : bytes) {
        // The console's control bytes act on the terminal as they did on the PC.
        if (b == '\r' || b == '\n' || b == '\a' || b == '\b' || b == '\t') {
            text += static_cast<char>(b);
        } else {
            cp437::appendUtf8(text, cp437::displayGlyph(b));
        }
    }
    if (text.back() != '\n') text += "\r\n";
    (void)!write(fd, text.data(), text.size());
}

}  // namespace

bool pagesOnlyInVideoMemory(const std::string& tail) {
    if (tail.empty() || tail == " ") return true;
    return tail.size() >= 3 && tail[1] == '/' && tail[2] == 'c';
}

int runInTerminal(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                  const std::string& tail, const std::string& name, terminal::IdleCall whileIdle,
                  terminal::KeySource keys) {
    const bool keysFromTerminal = keys == terminal::KeySource::terminal || isatty(STDIN_FILENO) != 0;
    const bool stdoutIsTerminal = isatty(STDOUT_FILENO) != 0;
    // Keys from elsewhere and the pages in video memory alone would show
    // no one anything; the switches that write to standard output keep their use.
    if (!keysFromTerminal && !stdoutIsTerminal && pagesOnlyInVideoMemory(tail)) return needsTerminal();
    const int tty = openTerminal();
    if (tty < 0 && keys == terminal::KeySource::terminal) {
        std::fprintf(stderr, "selfdoc: the keys come from the terminal, and there is none (/dev/tty)\n");
        return 1;
    }
    if (tty < 0 && !outputRedirected()) return needsTerminal();

    terminal::HostSetup setup;
    setup.caps = terminal::detectCaps(std::getenv("TERM"), std::getenv("COLORTERM"),
                                      std::getenv("NO_COLOR"), std::getenv("TMUX"));
    if (tty >= 0 && !setup.caps.addressable) {
        const char* term = std::getenv("TERM");
        std::fprintf(stderr,
                     "selfdoc: this terminal (TERM=%s) cannot place the cursor; "
                     "`selfdoc text FILE` writes the plain text instead\n",
                     shown::safely(term != nullptr ? term : "").c_str());
        close(tty);
        return 1;
    }
    setup.keysFromTerminal = keysFromTerminal && tty >= 0;
    setup.keyFd = setup.keysFromTerminal ? tty : STDIN_FILENO;
    setup.rawStdout = !stdoutIsTerminal;
    setup.windowName = name;
    setup.whileIdle = whileIdle;
    setup.copyToggles = cp437::toggleCodesOf(image);

    // A terminal without colours, or a user who asked for none, gets a monochrome PC.
    const bool mono = setup.caps.depth == terminal::ColourDepth::Mono;
    const bool mouse = setup.keysFromTerminal && setup.caps.mouse;
    auto machine = std::make_unique<pc::Machine>(mono ? pc::Display::EgaMono : pc::Display::EgaColour,
                                                 mouse);
    machine->setCommandTail(tail);
    machine->setImage(image, size, recordsOffset);

    terminal::TtySession session;
    if (tty >= 0) {
        session.begin(tty, setup.caps, setup.keysFromTerminal, mouse);
        setup.session = &session;
    }
    pc::RunOutcome outcome{false, -1};
    std::vector<std::uint8_t> lastWords;
    std::string printFailure;
    int outputError = 0;
    {
        terminal::TerminalHost host(setup);
        outcome = pc::runViewerOn(*machine, host).outcome;
        const bool endingShown = host.showEnding(*machine);
        host.finish();
        if (!endingShown) lastWords = host.consoleSinceWait();
        printFailure = host.printFailure();
        outputError = host.outputError();
    }
    session.end();
    if (tty >= 0) {
        if (stdoutIsTerminal) showLastWords(tty, lastWords);
        close(tty);
    }
    if (!printFailure.empty()) std::fprintf(stderr, "selfdoc: printing failed: %s\n", shown::safely(printFailure).c_str());
    if (outputError != 0) {
        std::fprintf(stderr, "selfdoc: standard output: %s\n", std::strerror(outputError));
        return 1;
    }
    if (!outcome.ended) return 1;  // the terminal went away
    return outcome.exitCode;
}
