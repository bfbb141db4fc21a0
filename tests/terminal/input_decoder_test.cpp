// Key sequences of xterm, rxvt and the Linux console, and mouse reports, as
// the PC codes and driver counts they must become.
#include "platform/host/terminal/input_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/terminal/mouse_tracker.hpp"

namespace {

using terminal::InputDecoder;
using terminal::InputEvent;
using terminal::KeyFlavour;

// The PC keyboard bytes of every key event: an ordinary byte, or 00h and the scan code.
std::string keyBytes(InputDecoder& decoder, const std::string& input, bool timeout = false) {
    // Bytes of a sequence that is still open stay in the decoder after this call, so a later call
    // with the same decoder can complete it. An empty input adds nothing and just collects what is
    // already waiting.
    decoder.feed(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    // The timeout has to come after the feed and before the loop below, so that the keys it
    // releases are part of this call's result.
    if (timeout) decoder.timeout();
    std::string out;
    InputEvent e;
    while (decoder.next(e)) {
        if (e.kind != InputEvent::Kind::Key) continue;
        // A zero `ch` marks a key without a character: cursor up comes out as the two bytes 00h
        // 48h, while `a` stays the single byte 61h.
        if (e.ch != 0) {
            out += static_cast<char>(e.ch);
        } else {
            out += '\0';
            out += static_cast<char>(e.scan);
        }
    }
    return out;
}

// Built from a count and a character, because a literal starting with a NUL would convert to an
// empty string.
std::string ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// `pc` is a std::string since extended keys contain a NUL byte; `input` is a C string, so no case
// can send a NUL.
struct KeyCase {
    KeyFlavour flavour;
    const char* input;
    std::string pc;
};

TEST(InputDecoder, TerminalKeysBecomePcCodes) {
    const KeyFlavour X = KeyFlavour::Xterm, R = KeyFlavour::Rxvt, L = KeyFlavour::Linux;
    // Some literals are split, as in "\x1b" "a", because a hex escape would otherwise take the
    // following hex digit as its own. The flavour matters where terminals disagree: ESC [ 25 ~ is
    // 54h for xterm and the Linux console but 56h for rxvt, and ESC [ 34 ~ is 5Dh for rxvt but 5Bh
    // for the console. An empty `pc` means the sequence must give no key at all.
    const KeyCase cases[] = {
        // xterm, normal and application cursor keys, with modifiers
        {X, "\x1b[A", ext(0x48)}, {X, "\x1bOB", ext(0x50)}, {X, "\x1b[D", ext(0x4B)},
        {X, "\x1bOC", ext(0x4D)}, {X, "\x1b[H", ext(0x47)}, {X, "\x1bOF", ext(0x4F)},
        {X, "\x1b[1;5A", ext(0x8D)}, {X, "\x1b[1;3B", ext(0xA0)}, {X, "\x1b[1;2A", ext(0x48)},
        {X, "\x1b[1;5D", ext(0x73)}, {X, "\x1b[1;5H", ext(0x77)},
        {X, "\x1b[5~", ext(0x49)}, {X, "\x1b[6~", ext(0x51)}, {X, "\x1b[2~", ext(0x52)},
        {X, "\x1b[3~", ext(0x53)}, {X, "\x1b[6;5~", ext(0x76)}, {X, "\x1b[5;3~", ext(0x99)},
        // function keys with Shift, Ctrl, Alt
        {X, "\x1bOP", ext(0x3B)}, {X, "\x1bOS", ext(0x3E)}, {X, "\x1b[15~", ext(0x3F)},
        {X, "\x1b[21~", ext(0x44)}, {X, "\x1b[23~", ext(0x85)}, {X, "\x1b[24~", ext(0x86)},
        {X, "\x1b[1;2P", ext(0x54)}, {X, "\x1b[1;5Q", ext(0x5F)}, {X, "\x1b[1;3S", ext(0x6B)},
        {X, "\x1b[15;2~", ext(0x58)}, {X, "\x1b[21;5~", ext(0x67)}, {X, "\x1b[17;3~", ext(0x6D)},
        {X, "\x1b[23;2~", ext(0x87)}, {X, "\x1b[24;5~", ext(0x8A)}, {X, "\x1b[23;3~", ext(0x8B)},
        {X, "\x1b[24;3~", ext(0x8C)}, {X, "\x1bO2P", ext(0x54)}, {X, "\x1b[25~", ext(0x54)},
        // Alt as an ESC prefix
        {X, "\x1b" "a", ext(0x1E)}, {X, "\x1bh", ext(0x23)}, {X, "\x1b" "F", ext(0x21)},
        {X, "\x1bz", ext(0x2C)}, {X, "\x1b" "1", ext(0x78)}, {X, "\x1b" "0", ext(0x81)},
        {X, "\x1b\x1b[A", ext(0x98)}, {X, "\x1b\x7f", ext(0x0E)},
        // ordinary bytes
        {X, "\x7f", "\x08"}, {X, "\x08", "\x08"}, {X, "\r", "\r"}, {X, "\t", "\t"},
        {X, "\x03", "\x03"}, {X, "\x01", "\x01"}, {X, "\x1a", "\x1a"}, {X, "Az5", "Az5"},
        {X, "\x1b[Z", ext(0x0F)}, {X, "\x1bOp\x1bOy\x1bOM", "09\r"},
        // UTF-8 as code page 437, or dropped
        {X, "\xc3\xa9", "\x82"}, {X, "\xe2\x96\x91", "\xb0"}, {X, "\xce\xb1", "\xe0"},
        {X, "\xe2\x82\xac!", "!"}, {X, "\xff" "a", "a"},
        // rxvt
        {R, "\x1b[11~", ext(0x3B)}, {R, "\x1b[14~", ext(0x3E)}, {R, "\x1b[25~", ext(0x56)},
        {R, "\x1b[34~", ext(0x5D)}, {R, "\x1b[23$", ext(0x87)}, {R, "\x1b[11^", ext(0x5E)},
        {R, "\x1b[24^", ext(0x8A)}, {R, "\x1b[7~", ext(0x47)}, {R, "\x1b[8~", ext(0x4F)},
        {R, "\x1b[a", ext(0x48)}, {R, "\x1bOd", ext(0x73)}, {R, "\x1b[5^", ext(0x84)},
        // Linux console
        {L, "\x1b[[A", ext(0x3B)}, {L, "\x1b[[E", ext(0x3F)}, {L, "\x1b[1~", ext(0x47)},
        {L, "\x1b[4~", ext(0x4F)}, {L, "\x1b[25~", ext(0x54)}, {L, "\x1b[34~", ext(0x5B)},
        {L, "\x1b[G", ""},
    };
    // Each case gets a fresh decoder and no timeout, so an input must be decided by its own bytes
    // and can leave nothing behind for the next case.
    for (const KeyCase& c : cases) {
        InputDecoder decoder(c.flavour);
        EXPECT_EQ(keyBytes(decoder, c.input), c.pc) << "input " << ::testing::PrintToString(std::string(c.input));
    }
}

TEST(InputDecoder, LoneEscWaitsForTheTimeout) {
    InputDecoder decoder;
    EXPECT_EQ(keyBytes(decoder, "\x1b"), "");
    // ESC may be a key or the start of a sequence, so it is held back, and `incomplete()` reports
    // that something is pending.
    EXPECT_TRUE(decoder.incomplete());
    decoder.timeout();
    EXPECT_EQ(keyBytes(decoder, ""), "\x1b");
    EXPECT_FALSE(decoder.incomplete());

    // Two ESCs that time out are two Esc keys, although the same pair before `[A` means Alt with
    // cursor up (98h).
    EXPECT_EQ(keyBytes(decoder, "\x1b\x1b", true), "\x1b\x1b");
    EXPECT_EQ(keyBytes(decoder, "\x1b[", true), ext(0x1A));  // Alt-[ typed on its own
    EXPECT_EQ(keyBytes(decoder, "\x1b[1;", true) + "|" + keyBytes(decoder, "x"), "|x");
}

TEST(InputDecoder, SequencesSplitAcrossReads) {
    InputDecoder decoder;
    // No timeout is signalled between these reads, so the pieces join: `6` is not taken as a digit
    // key, and `~` completes Page Down (51h) with `q` following as a key of its own.
    EXPECT_EQ(keyBytes(decoder, "\x1b["), "");
    EXPECT_EQ(keyBytes(decoder, "6"), "");
    EXPECT_EQ(keyBytes(decoder, "~q"), ext(0x51) + "q");
    // A UTF-8 lead byte waits for its continuation in the same way, here é, which is 82h in code
    // page 437.
    EXPECT_EQ(keyBytes(decoder, "\xc3"), "");
    EXPECT_EQ(keyBytes(decoder, "\xa9"), "\x82");
}

TEST(InputDecoder, NoiseIsDroppedAlikeHoweverReadsSplitIt) {
    // An escape sequence far longer than any key sequence, then a real key.
    const std::string noise = "\x1b[32<<<22<<<22<<<222<<<22<<<2<<<22x";
    std::string whole;
    {
        InputDecoder decoder;
        whole = keyBytes(decoder, noise + "q", true);
    }
    // `whole` is the yardstick from a single read. The input is 36 bytes, so reads of 5 end with a
    // single byte; `substr` shortens that last piece by itself.
    for (std::size_t piece : {1u, 2u, 3u, 5u}) {
        InputDecoder decoder;
        std::string split;
        const std::string input = noise + "q";
        for (std::size_t at = 0; at < input.size(); at += piece)
            split += keyBytes(decoder, input.substr(at, piece));
        // The reference run ended with a timeout too, so both sides have released whatever was
        // pending before they are compared.
        split += keyBytes(decoder, "", true);
        EXPECT_EQ(split, whole) << "reads of " << piece << " bytes";
    }
    // Equal results alone would not show that the real key after the noise got through.
    EXPECT_EQ(whole.back(), 'q');
}

TEST(InputDecoder, TerminfoSequencesComeFirst) {
    // The extra table pairs a sequence with its scan code. The plain cursor key after it shows
    // that the built-in sequences still work beside the table.
    InputDecoder decoder(KeyFlavour::Xterm, {{"\x1b[11;9~", 0x3B}});
    EXPECT_EQ(keyBytes(decoder, "\x1b[11;9~\x1b[A"), ext(0x3B) + ext(0x48));
}

// The counts a PC mouse driver would hold after a run of reports.
struct Counts {
    // Presses and movement add up over the whole run, while the two `Down` flags hold the state
    // after the last report. Down and right count as positive.
    int leftPresses = 0, rightPresses = 0;
    bool leftDown = false, rightDown = false;
    int vertical = 0, horizontal = 0;
};

Counts countsOf(const std::string& reports) {
    InputDecoder decoder;
    // One tracker serves all the reports, since movement is the difference between one position
    // and the next.
    terminal::MouseTracker tracker;
    Counts counts;
    decoder.feed(reinterpret_cast<const std::uint8_t*>(reports.data()), reports.size());
    InputEvent e;
    while (decoder.next(e)) {
        EXPECT_EQ(e.kind, InputEvent::Kind::Mouse);
        const terminal::MouseChange m = tracker.apply(e);
        counts.leftPresses += m.pressLeft;
        counts.rightPresses += m.pressRight;
        if (m.pressLeft) counts.leftDown = true;
        if (m.pressRight) counts.rightDown = true;
        // Releases are applied after presses, so a change carrying both would leave the button up.
        if (m.releaseLeft) counts.leftDown = false;
        if (m.releaseRight) counts.rightDown = false;
        counts.vertical += m.vertical;
        counts.horizontal += m.horizontal;
    }
    return counts;
}

TEST(MouseReports, BecomeDriverCounts) {
    // SGR reports read button;column;row, with `M` for a press or motion and `m` for a release. A
    // row is worth 16 counts and a column 8: row 5 to 8 gives 48, column 10 to 13 gives 24. The
    // first report only sets the position, but each wheel step counts 16 without any movement. In
    // the X10 form each value is sent with 32 added, so a space is the left button and `#` (3) a
    // release that names no button.
    const struct {
        const char* reports;
        int left, right;
        bool leftDown, rightDown;
        int vertical, horizontal;
    } cases[] = {
        {"\x1b[<0;10;5M", 1, 0, true, false, 0, 0},                        // press, held
        {"\x1b[<0;10;5M\x1b[<0;10;5m", 1, 0, false, false, 0, 0},          // a click
        {"\x1b[<2;10;5M\x1b[<2;10;5m", 0, 1, false, false, 0, 0},          // right click
        {"\x1b[<1;10;5M\x1b[<1;10;5m", 0, 0, false, false, 0, 0},          // middle: nothing
        {"\x1b[<35;10;5M\x1b[<35;10;8M", 0, 0, false, false, 48, 0},       // three rows down
        {"\x1b[<35;10;9M\x1b[<35;10;8M", 0, 0, false, false, -16, 0},      // one row up
        {"\x1b[<35;10;5M\x1b[<35;13;5M", 0, 0, false, false, 0, 24},       // three columns
        {"\x1b[<65;10;5M", 0, 0, false, false, 16, 0},                     // wheel down
        {"\x1b[<64;10;5M\x1b[<64;10;5M", 0, 0, false, false, -32, 0},      // wheel up twice
        {"\x1b[<0;1;1M\x1b[<32;1;3M\x1b[<0;1;3m", 1, 0, false, false, 32, 0},  // drag
        {"\x1b[M !!\x1b[M#!!", 1, 0, false, false, 0, 0},                  // X10 form
    };
    // `countsOf` starts with a new tracker, so a case's first position is never measured against
    // the previous case's last one.
    for (const auto& c : cases) {
        const Counts got = countsOf(c.reports);
        EXPECT_EQ(got.leftPresses, c.left) << ::testing::PrintToString(std::string(c.reports));
        EXPECT_EQ(got.rightPresses, c.right) << ::testing::PrintToString(std::string(c.reports));
        EXPECT_EQ(got.leftDown, c.leftDown) << ::testing::PrintToString(std::string(c.reports));
        EXPECT_EQ(got.rightDown, c.rightDown) << ::testing::PrintToString(std::string(c.reports));
        EXPECT_EQ(got.vertical, c.vertical) << ::testing::PrintToString(std::string(c.reports));
        EXPECT_EQ(got.horizontal, c.horizontal) << ::testing::PrintToString(std::string(c.reports));
    }
}

}  // namespace
