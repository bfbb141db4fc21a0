// Writes that fail part-way: a carry or a short count on the first or a later
// write of the printer or the copy file ends the run with "DOS Write Error.".
// A host of our own decides which write fails and how.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/machine.hpp"
#include "tests/support/documents.hpp"
#include "platform/pc/viewer_run.hpp"

namespace {

// The two ways a write can go wrong. Carry is a call that fails outright and stores nothing; Short
// is a call that succeeds but stores one byte fewer than asked.
enum class Failure { Carry, Short };

class FailingHost : public pc::Host {
public:
    // Writes are counted from 1, so failingWrite 3 picks the third call; 0 matches no call and
    // lets every write succeed.
    FailingHost(int failingWrite, Failure failure) : failingWrite_(failingWrite), failure_(failure) {}

    std::vector<std::vector<std::uint8_t>> keys;  // one group of key bytes per wait
    std::string stdoutText;
    std::string received;  // the bytes the printer or the file stored
    int writes = 0;
    int closes = 0;

    // Types one group of keys per wait. Once the groups are used up it returns false, which stops
    // the run with its outcome still not ended.
    bool waitForInput(pc::Machine& machine) override {
        if (nextKey_ >= keys.size()) return false;
        for (std::uint8_t b : keys[nextKey_++]) machine.typeKey(b);
        return true;
    }
    void consoleWritten(const std::uint8_t* bytes, std::size_t n) override {
        stdoutText.append(reinterpret_cast<const char*>(bytes), n);
    }
    bool printerWrite(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) override {
        return store(bytes, n, written);
    }
    // Makes nothing on disk: any name succeeds with the same handle, which writeFile and closeFile
    // ignore.
    bool createNewFile(const char*, int& hostHandle) override {
        hostHandle = 3;
        return true;
    }
    bool writeFile(int, const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) override {
        return store(bytes, n, written);
    }
    void closeFile(int) override { ++closes; }

private:
    // Printer and file writes both end here, so one count and one buffer serve Alt-H, /h and Alt-F
    // alike.
    bool store(const std::uint8_t* bytes, std::uint16_t n, std::uint16_t& written) {
        ++writes;
        written = n;
        if (writes == failingWrite_) {
            if (failure_ == Failure::Carry) return false;
            // Short still returns true, so only the count tells of the failure: "three" asks for 5
            // bytes and stores 4, "thre". The check for 0 keeps n - 1 from wrapping to 65535.
            written = n > 0 ? static_cast<std::uint16_t>(n - 1) : 0;
        }
        received.append(reinterpret_cast<const char*>(bytes), written);
        return true;
    }
    int failingWrite_;
    Failure failure_;
    std::size_t nextKey_ = 0;
};

struct Outcome {
    pc::RunOutcome run;
    FailingHost host;
};

Outcome runWith(const std::string& tail, std::vector<std::vector<std::uint8_t>> keys, int failingWrite,
                Failure failure) {
    // Static, so the bytes handed to setImage by pointer outlive every run. The tab in the second
    // line tells expanded output from raw.
    static const std::vector<std::uint8_t> image = testdoc::image({"one", "two\tx", "three"});
    Outcome out{{false, -1}, FailingHost(failingWrite, failure)};
    out.host.keys = std::move(keys);
    pc::Machine machine;
    machine.setImage(image.data(), image.size(), layout::NATIVE_RECORDS_OFFSET);
    machine.setCommandTail(tail);
    out.run = pc::runViewerOn(machine, out.host).outcome;
    return out;
}

// An extended key is two bytes, a zero and then its scan code; both are typed as one group at one
// wait.
const std::vector<std::uint8_t> ALT_H = {0x00, 0x23};
const std::vector<std::uint8_t> ALT_F = {0x00, 0x21};
const std::vector<std::uint8_t> YES = {'y'};
const std::string WRITE_ERROR = "DOS Write Error.\r\n";

}  // namespace

TEST(FailingWrites, EndTheRunAtTheFailedWrite) {
    struct Case {
        const char* what;
        std::string tail;
        std::vector<std::vector<std::uint8_t>> keys;
        int failingWrite;
        Failure failure;
        std::string received;
    };
    // A line and its CR LF are separate writes, so line k is write 2k - 1 and its end is write 2k.
    // With three lines, write 5 is "three", write 6 its line end, and write 7 under /h the form
    // feeds. The expected bytes also show that Alt-H and Alt-F expand the tab while /h sends it as
    // it is.
    const std::vector<Case> cases = {
        {"Alt-H, first write fails", "", {ALT_H, YES}, 1, Failure::Carry, ""},
        {"Alt-H, a later line fails", "", {ALT_H, YES}, 3, Failure::Carry, "one\r\n"},
        {"Alt-H, a line end stored short", "", {ALT_H, YES}, 4, Failure::Short, "one\r\ntwo        x\r"},
        {"/h, first write fails", " /h", {YES}, 1, Failure::Carry, ""},
        {"/h, a line stored short", " /h", {YES}, 3, Failure::Short, "one\r\ntwo\t"},
        {"/h, the form feeds fail", " /h", {YES}, 7, Failure::Carry, "one\r\ntwo\tx\r\nthree\r\n"},
        {"Alt-F, a line stored short", "", {ALT_F, YES}, 5, Failure::Short, "one\r\ntwo        x\r\nthre"},
        {"Alt-F, the last line end fails", "", {ALT_F, YES}, 6, Failure::Carry, "one\r\ntwo        x\r\nthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome out = runWith(c.tail, c.keys, c.failingWrite, c.failure);
        EXPECT_TRUE(out.run.ended);
        EXPECT_EQ(out.run.exitCode, 1);
        EXPECT_EQ(out.host.received, c.received);
        EXPECT_EQ(out.host.writes, c.failingWrite);  // nothing is written after the failure
        // The substr below needs this: with a shorter output the unsigned difference would wrap
        // and substr would throw.
        ASSERT_GE(out.host.stdoutText.size(), WRITE_ERROR.size());
        EXPECT_EQ(out.host.stdoutText.substr(out.host.stdoutText.size() - WRITE_ERROR.size()), WRITE_ERROR);
    }
}

TEST(FailingWrites, WholeWritesFinishTheJob) {
    for (const auto& keys : {std::vector<std::vector<std::uint8_t>>{ALT_H, YES},
                             std::vector<std::vector<std::uint8_t>>{ALT_F, YES}}) {
        // No write has the number 0, so the Failure argument has no effect here.
        Outcome out = runWith("", keys, 0, Failure::Carry);
        EXPECT_FALSE(out.run.ended);  // the viewer waits for the next key
        EXPECT_EQ(out.host.received, "one\r\ntwo        x\r\nthree\r\n");
        EXPECT_EQ(out.host.stdoutText.find("DOS Write Error."), std::string::npos);
    }
    // The close is checked on Alt-F, the job that makes a file, and must come exactly once.
    Outcome copy = runWith("", {ALT_F, YES}, 0, Failure::Carry);
    EXPECT_EQ(copy.host.closes, 1);
}
