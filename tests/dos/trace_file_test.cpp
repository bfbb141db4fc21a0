// The player's trace read back: a whole one gives the dump's fields, one
// that breaks off or holds a record it does not know gives a reason, never
// a dump made of guesses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dosbox/trace_file.hpp"
#include "platform/dosbox/player/wire_format.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs one state record: the tag, the segment low byte first (00 B0 reads as B000h), the cursor,
// border and blink bytes, then the screen. One fill byte repeated over the whole screen lets a
// test tell whose screen it got: 41h comes from WAIT, 42h from FINAL.
Bytes state(std::uint8_t tag, unsigned videoBytes, std::uint8_t fill) {
    // segment B000h, cursor 24,34 shown in 6-7, border 1, no blink
    Bytes b = {tag, 0x00, 0xB0, 24, 34, 6, 7, 1, 1, 0};
    b.insert(b.end(), videoBytes, fill);
    return b;
}

// The byte after the length is fixed at 0, so the text must stay at 255 bytes or fewer: 256 would
// be cast to a length of 0 and the text behind it would be read as records.
Bytes output(std::uint8_t tag, const std::string& text) {
    Bytes b = {tag, static_cast<std::uint8_t>(text.size()), 0};
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

Bytes join(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Bytes WAIT = state(playerwire::TAG_WAIT, playerwire::WAIT_VIDEO_BYTES, 0x41);
const Bytes FINAL = state(playerwire::TAG_FINAL, playerwire::FINAL_VIDEO_BYTES, 0x42);
const Bytes ENDED = {playerwire::TAG_END, playerwire::ENDED, 0};

TEST(TraceFile, AWholeTraceGivesEveryFieldOfTheDump) {
    // The order matters: the 'O' record stands before the wait and the 'P' record after it, so the
    // wait must note 3 bytes of standard output and 0 of the printer, although the whole run has 4
    // printer bytes.
    const Bytes trace = join({output('O', "hi\x07"), WAIT, output('P', "page"), FINAL, ENDED});
    script::RunResult r;
    std::string error;
    ASSERT_TRUE(dosbox::decodeTrace(trace, r, error)) << error;
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.videoSegment, 0xB000);
    EXPECT_EQ(r.cursor, (script::Cursor{24, 34, true, 6, 7}));
    EXPECT_EQ(r.border, 1);
    EXPECT_FALSE(r.blink);
    EXPECT_EQ(r.vram, Bytes(playerwire::FINAL_VIDEO_BYTES, 0x42));
    EXPECT_EQ(r.stdoutBytes, (Bytes{'h', 'i', 0x07}));
    EXPECT_EQ(r.printerBytes, (Bytes{'p', 'a', 'g', 'e'}));
    // The 07h at the end of the 'O' text counts as a bell and still stays among the standard
    // output bytes.
    EXPECT_EQ(r.bells, 1);
    ASSERT_EQ(r.waits.size(), 1u);
    EXPECT_EQ(r.waits[0].stdoutLength, 3u);
    EXPECT_EQ(r.waits[0].printerLength, 0u);
    EXPECT_EQ(r.waits[0].screen, Bytes(playerwire::WAIT_VIDEO_BYTES, 0x41));
}

TEST(TraceFile, TheEndingsGiveTheExitCodesOfTheEmulatedPc) {
    // Only ENDED passes its code on. STOPPED gives -1 with ended false, and BROKE counts as ended
    // with 130, whatever its code byte of 0 says.
    const struct {
        std::uint8_t ending, code;
        bool ended;
        int exitCode;
    } cases[] = {{playerwire::ENDED, 1, true, 1}, {playerwire::STOPPED, 0, false, -1}, {playerwire::BROKE, 0, true, 130}};
    for (const auto& c : cases) {
        script::RunResult r;
        std::string error;
        ASSERT_TRUE(dosbox::decodeTrace(join({FINAL, {playerwire::TAG_END, c.ending, c.code}}), r, error)) << error;
        EXPECT_EQ(r.ended, c.ended);
        EXPECT_EQ(r.exitCode, c.exitCode);
    }
}

TEST(TraceFile, ABrokenTraceIsRefusedWithItsReason) {
    // Cutting this at 100 bytes leaves the 10 leading bytes of WAIT and 90 bytes of its screen, so
    // the break falls inside a record and not between two.
    const Bytes whole = join({WAIT, FINAL, ENDED});
    const struct {
        const char* name;
        Bytes trace;
        const char* reason;
    } cases[] = {
        {"empty", {}, "breaks off"},
        {"cut in a screen", Bytes(whole.begin(), whole.begin() + 100), "breaks off"},
        {"no ending", join({WAIT, FINAL}), "breaks off"},
        {"an ending before the last screen", join({WAIT, ENDED}), "breaks off"},
        {"a record it does not know", join({WAIT, {'Z'}, FINAL, ENDED}), "unknown record"},
        {"the program never started", join({FINAL, {playerwire::TAG_END, playerwire::EXEC_FAILED, 2}}), "could not start"},
    };
    for (const auto& c : cases) {
        script::RunResult r;
        std::string error;
        EXPECT_FALSE(dosbox::decodeTrace(c.trace, r, error)) << c.name;
        // A part of the message is enough, so its wording may grow as long as these words stay in
        // it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
