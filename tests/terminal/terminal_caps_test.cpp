// What the terminfo descriptions installed on this machine give the host.
#include "platform/host/tty/terminal_caps.hpp"

#include <gtest/gtest.h>

namespace {

using terminal::ColourDepth;
using terminal::detectCaps;

// Calls detectCaps with a terminal name and the environment's values as plain arguments, then
// checks fields of the result. The lookups go to the descriptions on the machine, so the
// expectations hold only where those terminals are installed. This helper searches the key table
// for one entry that has both the byte sequence and the scan code; a match split over two entries
// does not count.
bool hasKey(const terminal::TermCaps& caps, const std::string& bytes, std::uint8_t scan) {
    for (const auto& k : caps.keys)
        if (k.bytes == bytes && k.scan == scan) return true;
    return false;
}

TEST(TerminalCaps, ColoursFromTerminfoAndTheEnvironment) {
    EXPECT_EQ(detectCaps("xterm-256color", nullptr, nullptr).depth, ColourDepth::Indexed256);
    // The second argument alone raises the depth, by either of two words: "24bit" on the next line
    // lifts even plain xterm, which gives Ansi8 by itself.
    EXPECT_EQ(detectCaps("xterm-256color", "truecolor", nullptr).depth, ColourDepth::Truecolour);
    EXPECT_EQ(detectCaps("xterm", "24bit", nullptr).depth, ColourDepth::Truecolour);
    // A third argument with text in it beats "truecolor" and gives Mono; an empty one, as on the
    // next line, counts as not set.
    EXPECT_EQ(detectCaps("xterm-256color", "truecolor", "1").depth, ColourDepth::Mono);
    EXPECT_EQ(detectCaps("xterm-256color", nullptr, "").depth, ColourDepth::Indexed256);
    EXPECT_EQ(detectCaps("xterm", nullptr, nullptr).depth, ColourDepth::Ansi8);
    EXPECT_EQ(detectCaps("rxvt-unicode", nullptr, nullptr).depth, ColourDepth::Ansi16);
    EXPECT_EQ(detectCaps("vt100", nullptr, nullptr).depth, ColourDepth::Mono);
}

// A title is set only where the window's own comes back from the title stack.
TEST(TerminalCaps, WindowTitleWhereTheTerminalKeepsATitleStack) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"xterm-256color", nullptr, true}, {"tmux-256color", "/tmp/tmux-0/default,1,0", true},
        {"screen", "/tmp/tmux-0/default,1,0", true}, {"screen", nullptr, false},
        {"linux", nullptr, false}, {"vt100", nullptr, false}, {"dumb", nullptr, false},
    };
    // "screen" stands in the table twice because its answer turns on the fourth argument: a title
    // inside tmux, none without.
    for (const auto& [term, tmux, title] : cases)
        EXPECT_EQ(detectCaps(term, nullptr, nullptr, tmux).title, title) << term << " " << (tmux ? "in tmux" : "");
}

// Back along a row by CHA where the description has it, else by an address.
TEST(TerminalCaps, ColumnAddressFromTheDescription) {
    const std::tuple<const char*, bool> cases[] = {
        {"xterm-256color", true}, {"linux", true}, {"vt100", false}, {"no-such-terminal", false},
    };
    for (const auto& [term, column] : cases)
        EXPECT_EQ(detectCaps(term, nullptr, nullptr).columnAddress, column) << term;
}

TEST(TerminalCaps, MouseKeysAndCursorPerTerminal) {
    const auto xterm = detectCaps("xterm-256color", nullptr, nullptr);
    EXPECT_TRUE(xterm.mouse);
    EXPECT_TRUE(xterm.cursorStyle);
    // 0x3B is the scan code of F1 and 0x51 that of PgDn; the Linux console below sends other bytes
    // for F1 but must reach the same code.
    EXPECT_TRUE(hasKey(xterm, "\x1bOP", 0x3B));
    EXPECT_TRUE(hasKey(xterm, "\x1b[6~", 0x51));

    const auto console = detectCaps("linux", nullptr, nullptr);
    EXPECT_FALSE(console.mouse);
    EXPECT_FALSE(console.cursorStyle);
    EXPECT_EQ(console.flavour, terminal::KeyFlavour::Linux);
    EXPECT_TRUE(hasKey(console, "\x1b[[A", 0x3B));

    EXPECT_EQ(detectCaps("rxvt-unicode-256color", nullptr, nullptr).flavour, terminal::KeyFlavour::Rxvt);
    EXPECT_FALSE(detectCaps("vt100", nullptr, nullptr).mouse);
    EXPECT_FALSE(detectCaps("dumb", nullptr, nullptr).addressable);
}

}  // namespace
