/*
 * Drives small shell scripts through a session and checks what is recorded: the bytes of each
 * frame, the exit status, peak memory and context switches. Each test calls start, waits for a
 * frame so that the script has reached its read, then presses keys or takes readings, and ends
 * with finish, whose "q" satisfies the last read.
 */
#include "bench/pty_session.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace bench {
namespace {

// A program that draws a known stream: one frame at start, one per key.
SessionOptions shellProgram(const std::string& script) {
    SessionOptions o;
    // Raw mode hands a key to the script without Enter, and no echo keeps it out of the counted
    // bytes.
    o.argv = {"/bin/sh", "-c", "stty raw -echo; " + script};
    o.quiet = millis(20);
    return o;
}

// One read of up to 16 bytes takes a whole key sequence such as ESC [ B.
const std::string readKey = "dd bs=16 count=1 >/dev/null 2>&1; ";

}  // namespace

TEST(PtySession, RecordsEachFrameAndTheExit) {
    PtySession s(shellProgram("printf hello; " + readKey + "printf '\\033[2;1Hworld!'; " + readKey +
                              "printf bye; exit 3"));
    s.start();
    ASSERT_TRUE(s.awaitFrame());
    s.press(Key::Down);
    ASSERT_TRUE(s.awaitFrame());
    ExitInfo exit = s.finish("q");
    ASSERT_TRUE(exit.exited);
    EXPECT_EQ(exit.status, 3);

    std::vector<Frame> frames = splitFrames(s.recording());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].bytes, 5u);
    // ESC [ 2 ; 1 H is 6 bytes and "world!" another 6.
    EXPECT_EQ(frames[1].bytes, 12u);
    EXPECT_EQ(frames[2].bytes, 3u);
    for (const Frame& f : frames) EXPECT_GE(f.latency, 0);
    Screen screen = s.screen();
    EXPECT_EQ(screen.rowText(0).substr(0, 6), "hello ");
    EXPECT_EQ(screen.rowText(1).substr(0, 10), "world!bye ");
}

TEST(PtySession, AKnownFrameEndKeepsAPausedFrameWhole) {
    const std::string program = "printf part1; sleep 0.1; printf part2END; " + readKey;
    struct Case {
        std::string frameEnd;
        std::size_t firstFrameBytes;
    } cases[] = {{"", 5}, {"END", 13}};
    // The 0.1 s pause outlasts the 20 ms quiet time, so without a mark the frame stops at "part1";
    // with it, 5 + 8 bytes arrive.
    for (const Case& c : cases) {
        SessionOptions o = shellProgram(program);
        o.frameEnd = c.frameEnd;
        PtySession s(o);
        s.start();
        ASSERT_TRUE(s.awaitFrame());
        std::size_t bytes = 0;
        for (const Chunk& chunk : s.recording().chunks) bytes += chunk.bytes.size();
        EXPECT_EQ(bytes, c.firstFrameBytes) << "frame end '" << c.frameEnd << "'";
        s.finish("q");
    }
}

TEST(PtySession, PeakMemoryIsTheProgramsOwnNotTheHarnesss) {
    // Filling with ones makes the 64 MiB resident, twice the limit of 32 MiB checked below.
    std::vector<char> ballast(64 << 20, 1);  // the harness grows well past a shell's size
    PtySession s(shellProgram("printf ready; " + readKey));
    s.start();
    ASSERT_TRUE(s.awaitFrame());
    long peak = s.peakRssKb();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 32 << 10);
    s.finish("q");
    EXPECT_EQ(ballast[12345], 1);
}

TEST(PtySession, AnIdleProgramMakesNoContextSwitches) {
    PtySession s(shellProgram("printf ready; " + readKey));
    s.start();
    ASSERT_TRUE(s.awaitFrame());
    long before = s.contextSwitches();
    ASSERT_GE(before, 0);
    s.drain(millis(200));
    EXPECT_EQ(s.contextSwitches(), before);
    s.finish("q");
}

}  // namespace bench
