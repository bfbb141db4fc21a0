// The print spool against stand-ins for lp placed first on PATH.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/printer/print_spool.hpp"
#include "tests/support/files.hpp"

namespace {

using support::readFile;

// Puts a fresh directory at the front of PATH so that a script named lp in it is found before a
// real one. The rest of PATH stays, since the scripts need cat, head and the like.
class FakeLp : public ::testing::Test {
protected:
    std::string dir;
    // Read while the fixture is constructed, before SetUp changes PATH, so TearDown can put the
    // original back.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";

    void SetUp() override {
        char name[] = "/tmp/selfdoc-lp-XXXXXX";
        dir = ::mkdtemp(name);
        ::setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
        ::unsetenv("LPDEST");
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        // PATH has been restored by now; after a test that leaves only dir on it, the shell could
        // not find rm.
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // May be called again within a test: the file is truncated and the next lp started runs the
    // new body.
    void installLp(const std::string& body) {
        const std::string path = dir + "/lp";
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }
    // The size is cast to 16 bits, so pass at most 65535 bytes in one call.
    bool write(printer::PrintSpool& spool, const std::string& bytes) {
        std::uint16_t written = 0;
        const bool ok = spool.write(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                    static_cast<std::uint16_t>(bytes.size()), written);
        // A successful write must take every byte. After a failure the count is compared with
        // itself, so it is left unchecked.
        EXPECT_EQ(written, ok ? bytes.size() : written);
        return ok;
    }
};

TEST_F(FakeLp, EachJobIsOneLpRunWithTheBytesOnItsInput) {
    // The script logs its arguments and LPDEST, with "none" when that is unset, then appends its
    // input to one file. Two jobs must therefore leave two log lines.
    installLp("echo \"job args=$* dest=${LPDEST-none}\" >> " + dir + "/log\ncat >> " + dir +
              "/printed\necho 'request id is fake-1 (1 file(s))'");
    printer::PrintSpool spool;
    EXPECT_TRUE(spool.finishJob());  // no job yet
    ASSERT_TRUE(write(spool, "line 1\r\n"));
    ASSERT_TRUE(write(spool, std::string("\t\0\xFF\x0C", 4)));
    EXPECT_TRUE(spool.finishJob());
    ::setenv("LPDEST", "office", 1);
    // The same spool starts another job after finishJob, and the new lp sees the LPDEST set in
    // between.
    ASSERT_TRUE(write(spool, "second\r\n"));
    EXPECT_TRUE(spool.finishJob());
    EXPECT_EQ(readFile(dir + "/printed"), std::string("line 1\r\n\t\0\xFF\x0C", 12) + "second\r\n");
    // The job is text, said so: the spool must not guess its type.
    EXPECT_EQ(readFile(dir + "/log"), "job args=-o document-format=text/plain dest=none\n"
                                      "job args=-o document-format=text/plain dest=office\n");
}

TEST_F(FakeLp, LpThatEndsInErrorFailsTheJob) {
    // The script reads all its input before failing, so the write succeeds and only the exit
    // status, collected by finishJob, shows the error.
    installLp("cat > /dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1");
    printer::PrintSpool spool;
    ASSERT_TRUE(write(spool, "page\r\n"));
    EXPECT_FALSE(spool.finishJob());
    EXPECT_EQ(spool.lastError(), "lp: The printer or class does not exist.");
}

TEST_F(FakeLp, LpThatRefusesTheJobFailsTheFirstWrite) {
    // Even a job that fits the pipe whole is found out before the write returns.
    installLp("echo 'lp: Error - no default destination available.' >&2\nexit 1");
    printer::PrintSpool spool;
    EXPECT_FALSE(write(spool, "a short job\r\n"));
    EXPECT_EQ(spool.lastError(), "lp: Error - no default destination available.");
    EXPECT_FALSE(write(spool, "more"));  // the job stays failed ...
    // Reports the failure and also clears it, which lets the next write start a new lp.
    EXPECT_FALSE(spool.finishJob());
    installLp("sleep 0.3\ncat > " + dir + "/printed");
    EXPECT_TRUE(write(spool, "again"));  // ... until it is finished; a slow lp is waited for
    EXPECT_TRUE(spool.finishJob());
    EXPECT_EQ(readFile(dir + "/printed"), "again");
}

TEST_F(FakeLp, LpThatGoesAwayMidJobFailsTheWriteWithoutEndingUs) {
    // lp takes 10 bytes and exits. Writing to a pipe with no reader raises SIGPIPE, which by
    // default would end the test program.
    installLp("head -c 10 > /dev/null\necho 'lp: Unable to write print data' >&2\nexit 1");
    printer::PrintSpool spool;
    const std::string chunk(60000, 'x');
    bool failed = false;
    // One chunk may fit in the pipe's buffer before lp's exit is noticed, so up to 100 are sent,
    // 6,000,000 bytes in all.
    for (int i = 0; i < 100 && !failed; ++i) failed = !write(spool, chunk);
    ASSERT_TRUE(failed);
    EXPECT_EQ(spool.lastError(), "lp: Unable to write print data");
    EXPECT_FALSE(spool.finishJob());
}

TEST_F(FakeLp, WritingNothingStartsNoJob) {
    installLp("echo run >> " + dir + "/log\ncat > /dev/null");
    printer::PrintSpool spool;
    EXPECT_TRUE(write(spool, ""));
    EXPECT_TRUE(spool.finishJob());
    EXPECT_EQ(readFile(dir + "/log"), "");
}

TEST_F(FakeLp, MissingOrUnrunnableLpFailsTheFirstWrite) {
    ::setenv("PATH", dir.c_str(), 1);
    printer::PrintSpool missing;
    EXPECT_FALSE(write(missing, "x"));
    EXPECT_NE(missing.lastError().find("no lp command"), std::string::npos) << missing.lastError();
    EXPECT_FALSE(missing.finishJob());

    // The file is found on PATH but has no execute permission. Only the presence of some message
    // is checked, not its wording.
    std::ofstream(dir + "/lp") << "not a program";
    ::chmod((dir + "/lp").c_str(), 0644);
    printer::PrintSpool unrunnable;
    EXPECT_FALSE(write(unrunnable, "x"));
    EXPECT_FALSE(unrunnable.lastError().empty());
}

TEST_F(FakeLp, CancelledJobIsNotPrinted) {
    // The output gets its final name only after cat reaches the end of input. Merely closing the
    // pipe would look like a normal end and let mv run, so cancelling has to stop the script
    // itself.
    installLp("trap 'exit 1' TERM\ncat > " + dir + "/partial\nmv " + dir + "/partial " + dir + "/printed");
    printer::PrintSpool spool;
    ASSERT_TRUE(write(spool, "half a document"));
    spool.cancelJob();
    EXPECT_EQ(readFile(dir + "/printed"), "");
    // After a cancel there is no job left to finish, which counts as success.
    EXPECT_TRUE(spool.finishJob());
}

}  // namespace
