// The print spool through a real CUPS scheduler: a private cupsd on
// 127.0.0.1 with a queue whose file: device keeps the bytes exactly as sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/host/printer/print_spool.hpp"
#include "tests/support/files.hpp"

namespace {

using support::readFile;

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// mode is set. The explicit chmod makes the mode independent of the umask, which matters for the
// filter script that must stay executable.
void writeFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
}

bool installed(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Binding to port 0 lets the kernel choose a free port, and getsockname reads the choice back. The
// socket is closed before returning, because cupsd has to bind the same number itself.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    // The kernel gives the port in network byte order; the configuration text and the lpadmin
    // address need it as an ordinary number.
    return ntohs(address.sin_port);
}

// A connection is the test of readiness: it is refused until cupsd has its listening socket open.
bool listening(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return connected;
}

// A PPD whose only filter passes the job through unchanged.
constexpr const char* CAPTURE_PPD = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CAPTURE.PPD"
*Manufacturer: "selfdoc"
*Product: "(Capture)"
*ModelName: "Byte capture"
*ShortNickName: "Byte capture"
*NickName: "Byte capture"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "text/plain 0 passthrough"
*cupsFilter: "application/octet-stream 0 passthrough"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)PPD";

// Each test gets its own directory, port and scheduler. A test sets LPDEST to choose its queue,
// while SetUp points CUPS_SERVER at the private scheduler; TearDown clears both so that nothing
// leaks into the next test.
class CupsQueue : public ::testing::Test {
protected:
    std::string dir;
    int port = 0;
    // Stays -1 until the fork, so TearDown signals nothing when SetUp skipped early. kill with -1
    // would reach every process it may signal, and this runs as root.
    pid_t cupsd = -1;

    void SetUp() override {
        // A skip here leaves SetUp at once and the test body is not run, but TearDown still is. It
        // therefore has to cope with an empty dir and no cupsd.
        if (!installed("cupsd") || !installed("lp") || !installed("lpadmin"))
            GTEST_SKIP() << "no CUPS here: cupsd, lp and lpadmin come from Debian cups-daemon and cups-client";
        if (::geteuid() != 0) GTEST_SKIP() << "a private cupsd must run as root to run its filters";
        if (::access("/usr/lib/cups/daemon/cups-exec", X_OK) != 0)
            GTEST_SKIP() << "no /usr/lib/cups/daemon/cups-exec to start filters with";
        // mkdtemp writes the final name over the X's, so this must be a writable array. It creates
        // the directory with mode 0700; the chmod opens it to processes that run under other
        // users.
        char name[] = "/tmp/selfdoc-cups-XXXXXX";
        dir = ::mkdtemp(name);
        ::chmod(dir.c_str(), 0755);
        // The port must be known before the configuration is written, since the Listen line holds
        // it.
        port = freePort();
        writeConfiguration();
        // With -f cupsd stays in the foreground, so the forked pid remains the scheduler's own and
        // TearDown can stop and reap it. If the exec fails, _exit ends the child without running
        // the test program's exit handlers.
        cupsd = ::fork();
        if (cupsd == 0) {
            const std::string conf = dir + "/cupsd.conf", files = dir + "/cups-files.conf";
            ::execlp("cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waits up to about 5 seconds, 100 rounds of 50 ms, and goes on as soon as the port
        // answers.
        for (int i = 0; i < 100 && !listening(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!listening(port)) GTEST_SKIP() << "cupsd did not start: " << readFile(dir + "/error_log");
        const std::string server = "127.0.0.1:" + std::to_string(port);
        const std::string add = "lpadmin -h " + server + " -p selfdoc-test -E -v file://" + dir +
                                "/out/printed.prn -P " + dir + "/capture.ppd 2>/dev/null";
        ASSERT_EQ(std::system(add.c_str()), 0) << readFile(dir + "/error_log");
        ::setenv("CUPS_SERVER", server.c_str(), 1);
    }

    void TearDown() override {
        ::unsetenv("CUPS_SERVER");
        ::unsetenv("LPDEST");
        // Waiting for the exit reaps the child and keeps the scheduler from writing into the
        // directory while it is being removed.
        if (cupsd > 0) {
            ::kill(cupsd, SIGTERM);
            ::waitpid(cupsd, nullptr, 0);
        }
        if (!dir.empty()) std::system(("rm -rf '" + dir + "'").c_str());
    }

    void writeConfiguration() {
        // mkdir makes one level at a time, so /bin has to come before /bin/filter. The link
        // supplies the system's helper programs under the private ServerBin, while its filter
        // directory holds only passthrough. That script reads the file named by its sixth
        // argument, or standard input when there is none.
        for (const char* sub : {"/state", "/cache", "/spool", "/tmp", "/ppd", "/bin", "/bin/filter", "/out"})
            ::mkdir((dir + sub).c_str(), 0755);
        ::chmod((dir + "/out").c_str(), 0777);
        ::symlink("/usr/lib/cups/daemon", (dir + "/bin/daemon").c_str());
        // The filter notes the type the scheduler gave the job.
        writeFile(dir + "/bin/filter/passthrough",
                  "#!/bin/sh\necho \"$CONTENT_TYPE\" >> " + dir + "/out/types\nexec cat \"${6:--}\"\n", 0755);
        writeFile(dir + "/capture.ppd", CAPTURE_PPD);
        // Access is limited to loopback and no authentication is asked for, so lpadmin and lp can
        // run without a prompt.
        writeFile(dir + "/cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port) +
                                           "\nServerName 127.0.0.1\nLogLevel warn\nDefaultAuthType None\n"
                                           "WebInterface No\nBrowsing No\n"
                                           "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                                           "    Allow 127.0.0.1\n  </Limit>\n</Policy>\n");
        // FileDevice Yes is needed for the queue's file: device, which cupsd otherwise rejects.
        writeFile(dir + "/cups-files.conf",
                  "ServerRoot " + dir + "\nStateDir " + dir + "/state\nCacheDir " + dir + "/cache\nRequestRoot " +
                      dir + "/spool\nTempDir " + dir + "/tmp\nServerBin " + dir +
                      "/bin\nDataDir /usr/share/cups\nErrorLog " + dir + "/error_log\nAccessLog " + dir +
                      "/access_log\nPageLog " + dir + "/page_log\nFileDevice Yes\nSystemGroup root\n");
    }
};

TEST_F(CupsQueue, JobReachesTheQueueByteForByte) {
    ::setenv("LPDEST", "selfdoc-test", 1);
    // The length 9 is given because the literal holds a NUL that would otherwise end the string.
    // With 70000 x's and two form feeds the job is 70011 bytes, more than a single 16-bit write
    // could carry.
    const std::string job = std::string("a\tb\r\n\0\xFF\r\n", 9) + std::string(70000, 'x') + "\x0C\x0C";
    printer::PrintSpool spool;
    // Makes 18 writes: 17 of 4096 bytes, then the last 379.
    for (std::size_t at = 0; at < job.size(); at += 4096) {
        const std::string piece = job.substr(at, 4096);
        std::uint16_t written = 0;
        ASSERT_TRUE(spool.write(reinterpret_cast<const std::uint8_t*>(piece.data()),
                                static_cast<std::uint16_t>(piece.size()), written))
            << spool.lastError();
    }
    ASSERT_TRUE(spool.finishJob()) << spool.lastError();
    const std::string printed = dir + "/out/printed.prn";
    // finishJob does not wait for the queue to print, so the output is polled for up to about 10
    // seconds. Only the size is watched here; the comparison below judges the bytes.
    for (int i = 0; i < 200 && readFile(printed).size() < job.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readFile(printed), job) << readFile(dir + "/error_log");
}

// A job is text whatever its first bytes: not a PostScript program, not
// printer commands for the raw queue.
TEST_F(CupsQueue, JobGoesAsTextWhateverItBeginsWith) {
    ::setenv("LPDEST", "selfdoc-test", 1);
    // The second literal is split after \x1B because E is a hex digit and would be taken into the
    // escape.
    for (const std::string& job : {std::string("%!PS-Adobe-3.0\r\nshowpage\r\n"), std::string("\x1B" "E\x1B(s3B\r\n")}) {
        // Old output is removed first. The filter appends to types, and the first job's 26 bytes
        // would satisfy the size wait for the second job's 9.
        SCOPED_TRACE(job);
        ::unlink((dir + "/out/printed.prn").c_str());
        ::unlink((dir + "/out/types").c_str());
        printer::PrintSpool spool;
        std::uint16_t written = 0;
        ASSERT_TRUE(spool.write(reinterpret_cast<const std::uint8_t*>(job.data()),
                                static_cast<std::uint16_t>(job.size()), written))
            << spool.lastError();
        ASSERT_TRUE(spool.finishJob()) << spool.lastError();
        for (int i = 0; i < 200 && readFile(dir + "/out/printed.prn").size() < job.size(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // A single line also shows that the filter ran once for the job.
        EXPECT_EQ(readFile(dir + "/out/types"), "text/plain\n") << readFile(dir + "/error_log");
        EXPECT_EQ(readFile(dir + "/out/printed.prn"), job);
    }
}

TEST_F(CupsQueue, CancelledJobPrintsNothing) {
    ::setenv("LPDEST", "selfdoc-test", 1);
    printer::PrintSpool spool;
    const std::string half(8192, 'h');
    std::uint16_t written = 0;
    ASSERT_TRUE(spool.write(reinterpret_cast<const std::uint8_t*>(half.data()), 8192, written));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // lp has sent part of it
    spool.cancelJob();
    // Gives a job that was wrongly let through time to reach the device before its absence is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The file must not exist at all; an empty one would fail too.
    EXPECT_EQ(::access((dir + "/out/printed.prn").c_str(), F_OK), -1);
}

TEST_F(CupsQueue, UnknownDestinationFailsTheJob) {
    ::setenv("LPDEST", "no-such-queue", 1);
    printer::PrintSpool spool;
    std::uint16_t written = 0;
    const std::uint8_t line[] = {'x', '\r', '\n'};
    // The refusal must come back from the first write, although three bytes would fit in a pipe
    // unread.
    EXPECT_FALSE(spool.write(line, sizeof line, written));
    EXPECT_NE(spool.lastError().find("does not exist"), std::string::npos) << spool.lastError();
}

}  // namespace
