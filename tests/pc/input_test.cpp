/*
 * Checks how the emulated PC passes keys, mouse input, port accesses and file writes between the
 * DOS, mouse and port services and a host. Input is queued on the TestHost as functions; a service
 * that has to wait asks the host, which runs the next one on the machine. Tests that call services
 * directly join machine and host with pc::Attach first. Those in which the program may end, by
 * terminating, by a break or because the host stops, go through run and look at the outcome. Their
 * entry points leave what they read in a shared array.
 */
#include <gtest/gtest.h>

#include "core/services.hpp"
#include "tests/pc/test_host.hpp"

namespace {

// Programs for runProgram: entry points cannot capture, so they share these.
pctest::TestHost* host = nullptr;
// The array outlives each test and run does not clear it, so a test that expects an element to
// stay untouched must set it first.
std::uint8_t got[8];

pc::RunOutcome run(pc::Machine& m, pctest::TestHost& h, void (*entry)()) {
    host = &h;
    return pc::runProgram(m, h, entry);
}

// The status is 0xFF when a key can be read and 0x00 when not. A wait may also bring mouse input,
// so it can end with the status still 0x00.
TEST(Input, StatusWaitsForTheHostOnlyWhenKeyboardAndMouseAreRead) {
    pc::Machine m;
    pctest::TestHost h;
    pc::Attach attach(m, h);
    h.inputs.push_back([](pc::Machine& mm) { mm.clickButton(0); });
    EXPECT_EQ(dos::inputStatus(), 0x00);  // the host was asked: a click arrived
    EXPECT_EQ(h.waits, 1);
    EXPECT_EQ(dos::inputStatus(), 0x00);  // the click is not read yet: no new wait
    EXPECT_EQ(h.waits, 1);
    // Reading the press count uses up the click. With keyboard and mouse both read, the next
    // status call may wait again.
    EXPECT_EQ(mouse::pressInfo(0).count, 1);
    h.inputs.push_back([](pc::Machine& mm) { mm.typeExtendedKey(0x51); });
    EXPECT_EQ(dos::inputStatus(), 0xFF);
    EXPECT_EQ(h.waits, 2);
    // An extended key is read as two bytes, first 0x00 and then its scan code.
    EXPECT_EQ(dos::directInput(), 0x00);
    EXPECT_EQ(dos::directInput(), 0x51);
}

// The motion is unread from the start and stays so. The first status call returns at once because
// of it, but the second waits all the same; if unread motion held off every wait, the key would
// never arrive.
TEST(Input, APollerThatNeverReadsTheMouseStillGetsInput) {
    pc::Machine m;
    pctest::TestHost h;
    pc::Attach attach(m, h);
    m.moveMouse(3);
    h.inputs.push_back([](pc::Machine& mm) { mm.typeKey('k'); });
    EXPECT_EQ(dos::inputStatus(), 0x00);
    EXPECT_EQ(dos::inputStatus(), 0xFF);
    EXPECT_EQ(h.waits, 1);
}

// A blocking read is not satisfied by mouse input: the click and the motion each end one wait, and
// the key ends the third. What the mouse did meanwhile is kept and can still be read afterwards.
TEST(Input, EntryFieldReadWaitsUntilAKeyWhileMouseInputPilesUp) {
    pc::Machine m;
    pctest::TestHost h;
    pc::Attach attach(m, h);
    h.inputs.push_back([](pc::Machine& mm) { mm.clickButton(0); });
    h.inputs.push_back([](pc::Machine& mm) { mm.moveMouse(20); });
    h.inputs.push_back([](pc::Machine& mm) { mm.typeKey('7'); });
    EXPECT_EQ(dos::inputWithBreakCheck(), '7');
    EXPECT_EQ(h.waits, 3);
    EXPECT_EQ(mouse::pressInfo(0).count, 1);
    EXPECT_EQ(mouse::readMotion().vertical, 20);
}

TEST(Input, HostThatStopsEndsTheRunUnfinished) {
    pc::Machine m;
    pctest::TestHost h;
    // Nothing is queued, so the host answers the first wait with false. The program is abandoned
    // inside that read, and the outcome is "not ended" with -1 for an exit code.
    const pc::RunOutcome outcome = run(m, h, [] {
        dos::directInput();
        got[0] = 1;
    });
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, -1);
}

// An entry point that simply returns counts as a normal end with exit code 0. The second run uses
// the same machine, so a finished run must not hinder the next.
TEST(Input, TerminateAndReturnEndTheRun) {
    pc::Machine m;
    pctest::TestHost h;
    pc::RunOutcome outcome = run(m, h, [] { dos::terminate(7); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 7);
    outcome = run(m, h, [] {});
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
}

TEST(Input, CtrlCIsDosBreakWhereDosChecks) {
    struct Case {
        const char* name;
        void (*entry)();
        // Whether the service checks for Ctrl-C. If so the program ends with 130; if not, 0x03 is
        // read like any other key.
        bool breaks;
    } cases[] = {
        {"0Bh", [] { dos::inputStatus(); }, true},
        {"08h", [] { got[0] = dos::inputWithBreakCheck(); }, true},
        {"02h", [] { dos::displayOutput('x'); }, true},
        {"07h", [] { got[0] = dos::directInput(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pc::Machine m;
        pctest::TestHost h;
        // A break ends the program before the assignment, so a 0 left here shows that the read did
        // not return.
        got[0] = 0;
        // The key is waiting before the program starts. Even 02h, which only writes, finds it, and
        // the 'x' does not reach the console.
        m.typeKey(0x03);
        const pc::RunOutcome outcome = run(m, h, c.entry);
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.exitCode, c.breaks ? 130 : 0);
        EXPECT_EQ(got[0], c.breaks ? 0 : 0x03);
        EXPECT_EQ(h.console, c.breaks ? "^C\r\n" : "");  // DOS echoes the break
    }
}

TEST(Input, AnExtendedKeyWithScanCode03hIsNoBreak) {
    pc::Machine m;
    pctest::TestHost h;
    m.typeExtendedKey(0x03);  // Ctrl-2
    // The scan code byte has the same value as Ctrl-C. Exit code 5 instead of 130 shows that the
    // program got past both reads.
    const pc::RunOutcome outcome = run(m, h, [] {
        got[0] = dos::inputWithBreakCheck();
        got[1] = dos::inputWithBreakCheck();
        dos::terminate(5);
    });
    EXPECT_EQ(outcome.exitCode, 5);
    EXPECT_EQ(got[0], 0x00);
    EXPECT_EQ(got[1], 0x03);
}

// One wait brings both keys. The first read still returns the 'a' ahead of the Ctrl-C, and the
// second read meets the break.
TEST(Input, CtrlCArrivingDuringAWaitBreaks) {
    pc::Machine m;
    pctest::TestHost h;
    h.inputs.push_back([](pc::Machine& mm) {
        mm.typeKey('a');
        mm.typeKey(0x03);
    });
    const pc::RunOutcome outcome = run(m, h, [] {
        got[0] = dos::inputWithBreakCheck();
        got[1] = dos::inputWithBreakCheck();
    });
    EXPECT_EQ(outcome.exitCode, 130);
    EXPECT_EQ(got[0], 'a');
}

TEST(Mouse, CountsAreResetWhenRead) {
    pc::Machine m;
    pctest::TestHost h;
    pc::Attach attach(m, h);
    EXPECT_EQ(mouse::reset(), 0xFFFF);
    m.clickButton(0);
    m.clickButton(0);
    m.pressButton(1);
    m.moveMouse(5, -2);
    m.moveMouse(7, 0);
    mouse::PressInfo left = mouse::pressInfo(0);
    EXPECT_EQ(left.count, 2);
    // The buttons are a mask of what is held: bit 0 for button 0, bit 1 for button 1. Both clicks
    // let go of button 0, which leaves 2.
    EXPECT_EQ(left.buttons, 2);  // the right button is down now
    // Reading clears the count of the button asked for and leaves the other's, so button 1 still
    // reports its press.
    EXPECT_EQ(mouse::pressInfo(0).count, 0);
    EXPECT_EQ(mouse::pressInfo(1).count, 1);
    m.pressButton(1);  // still held: no new press
    EXPECT_EQ(mouse::pressInfo(1).count, 0);
    mouse::Motion motion = mouse::readMotion();
    // Motion adds up between reads, each direction by itself: 5 + 7 = 12 and -2 + 0 = -2.
    EXPECT_EQ(motion.vertical, 12);
    EXPECT_EQ(motion.horizontal, -2);
    motion = mouse::readMotion();
    EXPECT_EQ(motion.vertical, 0);
    EXPECT_EQ(motion.horizontal, 0);
    m.moveMouse(-11);
    EXPECT_EQ(mouse::readMotion().vertical, -11);
    m.clickButton(0);
    m.moveMouse(4);
    EXPECT_EQ(mouse::reset(), 0xFFFF);  // the reset clears what was counted
    EXPECT_EQ(mouse::pressInfo(0).count, 0);
    EXPECT_EQ(mouse::readMotion().vertical, 0);
}

TEST(Mouse, AbsentDriverAnswersNothing) {
    // The second argument leaves out the mouse driver; the reset then answers 0x0000 instead of
    // 0xFFFF, and clicks are not counted.
    pc::Machine m(pc::Display::EgaColour, false);
    pctest::TestHost h;
    pc::Attach attach(m, h);
    EXPECT_EQ(mouse::reset(), 0x0000);
    m.clickButton(0);
    EXPECT_EQ(mouse::pressInfo(0).count, 0);
    // This input does nothing, so the wait ends with the keyboard still empty.
    h.inputs.push_back([](pc::Machine&) {});
    EXPECT_EQ(dos::inputStatus(), 0x00);
    EXPECT_EQ(h.waits, 1);  // no driver: an empty keyboard is enough to wait
}

TEST(CgaPorts, RetraceWaitSleepsToTheNextRetraceInsteadOfSpinning) {
    pc::Machine m;
    pctest::TestHost h;
    pc::Attach attach(m, h);
    h.clock = 5000;  // in the display part of the first frame
    int reads = 0;
    auto waitForRetrace = [&] {
        // Bit 0x08 of the status is set during the retrace. Programs spin on it, so a read outside
        // the retrace sleeps until the next one starts and then reports the bit set.
        do ++reads;
        while (!(ports::in(ports::CGA_STATUS) & 0x08));
    };
    waitForRetrace();
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(h.sleeps.size(), 1u);
    // The sleep ends at the start of the second frame, so a retrace opens its frame.
    EXPECT_EQ(h.sleeps[0], pc::FRAME_MICROS);
    // The test clock moves only by sleeping and now stands inside the retrace. Each of the 100
    // waits is over after one read: 1 + 100 = 101.
    for (int i = 0; i < 100; ++i) waitForRetrace();  // within the retrace: at once
    EXPECT_EQ(h.sleeps.size(), 1u);
    EXPECT_EQ(reads, 101);
    EXPECT_EQ(m.ports.statusReads, 101u);
}

TEST(CgaPorts, AMonochromeAdapterHasNoStatusAt3DAh) {
    for (pc::Display display : {pc::Display::EgaMono, pc::Display::Mda}) {
        pc::Machine m(display);
        pctest::TestHost h;
        pc::Attach attach(m, h);
        // At this moment a colour display would sleep. Here the read gives 0xFF at once, with bit
        // 0x08 set, so a loop waiting for the retrace still ends.
        h.clock = pc::RETRACE_MICROS + 5;  // between two retraces
        EXPECT_EQ(ports::in(ports::CGA_STATUS), 0xFF);
        EXPECT_TRUE(h.sleeps.empty()) << static_cast<int>(display);
    }
}

// The two values differ in bit 0x20 alone, the one that turns blinking on.
TEST(CgaPorts, ModePortDecidesBlinking) {
    pc::Machine m(pc::Display::CgaColour);
    pctest::TestHost h;
    pc::Attach attach(m, h);
    ports::out(ports::CGA_MODE, 0x09);
    EXPECT_FALSE(m.blink());
    EXPECT_EQ(m.ports.mode, 0x09);
    ports::out(ports::CGA_MODE, 0x29);
    EXPECT_TRUE(m.blink());
}

TEST(CgaPorts, OnlyACgaHasTheModePort) {
    for (pc::Display display : {pc::Display::EgaColour, pc::Display::EgaMono, pc::Display::Mda}) {
        pc::Machine m(display);
        pctest::TestHost h;
        pc::Attach attach(m, h);
        ports::out(ports::CGA_MODE, 0x09);
        // Blinking is on when a machine starts, and the same value that turns it off on a CGA
        // changes nothing here.
        EXPECT_TRUE(m.blink()) << static_cast<int>(display);
    }
}

TEST(DosHandles, PrinterAndFilesGoToTheHost) {
    pc::Machine m;
    pctest::TestHost h;
    pc::Attach attach(m, h);
    const std::uint8_t text[] = {'h', 'i'};
    std::uint16_t written = 0;
    ASSERT_TRUE(dos::writeHandle(dos::PRINTER_HANDLE, text, 2, written));
    EXPECT_EQ(written, 2);
    EXPECT_EQ(h.printer.size(), 2u);
    EXPECT_TRUE(h.console.empty());
    std::uint16_t first = 0, second = 0, error = 0;
    ASSERT_TRUE(dos::createNewFile("A.TXT", first, error));
    ASSERT_TRUE(dos::createNewFile("b_\x82.txt", second, error));
    EXPECT_EQ(h.created.back(), "B_\x82.TXT");  // DOS keeps names in capitals
    // Handles 0 to 4 are DOS's standard devices, so a program's first file gets 5. The host
    // numbers its files from 0: DOS handle 6 is host file 1, which is the number that files and
    // closed show below.
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 6);
    ASSERT_TRUE(dos::writeHandle(second, text, 2, written));
    EXPECT_EQ(h.files[1].size(), 2u);
    dos::closeFile(second);
    EXPECT_EQ(h.closed, std::vector<int>{1});
    EXPECT_FALSE(dos::writeHandle(second, text, 2, written));  // closed
    EXPECT_FALSE(dos::writeHandle(9, text, 2, written));       // never opened
}

}  // namespace
