// -o writes where the path leads, as cp does: a device, a named pipe or a
// socket in place, a link's target (the link kept), a regular file replaced
// whole keeping its mode; and nothing half-written is left when a signal
// ends the build.
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/app/tool_process.hpp"

namespace {

using tooltest::quote;
using tooltest::readFile;
using tooltest::runShell;
using tooltest::writeFile;

class OutputFile : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    std::string document;  // what build in.txt writes

    void SetUp() override {
        writeFile(path("in.txt"), "the text\n");
        ASSERT_EQ(typed("build in.txt -o reference").status, 0);
        document = readFile(path("reference"));
        ASSERT_FALSE(document.empty());
    }
    void TearDown() override { std::system(("rm -rf " + quote(dir)).c_str()); }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    tooltest::Outcome typed(const std::string& arguments) const {
        return runShell("cd " + quote(dir) + " && (timeout 10 " + quote(tooltest::selfdocBin()) + " " + arguments + ")",
                        dir);
    }

    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::string(e->d_name).rfind(".selfdoc", 0) == 0) names.push_back(e->d_name);
            ::closedir(d);
        }
        return names;
    }

    static mode_t modeOf(const std::string& file, bool followLinks = true) {
        struct stat st {};
        if ((followLinks ? ::stat(file.c_str(), &st) : ::lstat(file.c_str(), &st)) != 0) return 0;
        return st.st_mode;
    }
};

// The devices are the test's own where it may make them (as root, who could
// replace the system's), and the link is /dev/stdout's twin.
TEST_F(OutputFile, DevicesAndStandardOutputAreWrittenInPlace) {
    const bool own = ::getuid() == 0;
    const std::string null = own ? path("null") : "/dev/null", full = own ? path("full") : "/dev/full";
    if (own) {
        ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    }
    for (const char* form : {"", " --dos", " --html"}) {
        const auto toNull = typed("build in.txt -o " + quote(null) + form);
        EXPECT_EQ(toNull.status, 0) << form << toNull.err;
        EXPECT_TRUE(S_ISCHR(modeOf(null))) << form;
        const auto toFull = typed("build in.txt -o " + quote(full) + form);
        EXPECT_EQ(toFull.status, 1) << form;
        EXPECT_EQ(toFull.err, "selfdoc: " + full + ": cannot write: No space left on device\n") << form;
        EXPECT_TRUE(S_ISCHR(modeOf(full))) << form;
    }
    // Standard output a file (the test's own), then a pipe.
    ASSERT_EQ(::symlink("/proc/self/fd/1", path("stdout").c_str()), 0);
    EXPECT_EQ(typed("build in.txt -o stdout").out, document);
    EXPECT_EQ(typed("build in.txt -o stdout | cat").out, document);
    EXPECT_EQ(typed("html reference -o stdout").out, typed("html reference -o -").out);
    EXPECT_TRUE(S_ISLNK(modeOf(path("stdout"), false)));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(OutputFile, ANamedPipeAndASocketGetTheDocument) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const auto piped = runShell("cd " + quote(dir) + " && { timeout 10 cat fifo > got & timeout 10 " +
                                    quote(tooltest::selfdocBin()) + " build in.txt -o fifo; wait; }",
                                dir);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(readFile(path("got")), document);
    EXPECT_TRUE(S_ISFIFO(modeOf(path("fifo"))));

    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = path("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    std::string received;
    std::thread reader([&] {
        const int peer = ::accept(listener, nullptr, nullptr);
        char chunk[65536];
        for (ssize_t n; peer >= 0 && (n = ::read(peer, chunk, sizeof chunk)) > 0;) received.append(chunk, n);
        ::close(peer);
    });
    const auto sent = typed("build in.txt -o socket");
    reader.join();
    ::close(listener);
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(received, document);
    EXPECT_TRUE(S_ISSOCK(modeOf(socketPath)));
}

TEST_F(OutputFile, ALinkIsFollowedAndKept) {
    ASSERT_EQ(::mkdir(path("docs").c_str(), 0755), 0);
    writeFile(path("docs/old"), "old bytes");
    ASSERT_EQ(::symlink("docs/old", path("link").c_str()), 0);
    ASSERT_EQ(::symlink("docs/new", path("dangling").c_str()), 0);
    ASSERT_EQ(::symlink("link", path("link-to-link").c_str()), 0);
    for (const char* link : {"link", "dangling", "link-to-link"}) {
        const auto built = typed(std::string("build in.txt -o ") + link);
        EXPECT_EQ(built.status, 0) << link << built.err;
        EXPECT_TRUE(S_ISLNK(modeOf(path(link), false))) << link;
        EXPECT_EQ(readFile(path(link)), document) << link;
    }
    EXPECT_EQ(readFile(path("docs/old")), document);
    EXPECT_EQ(readFile(path("docs/new")), document);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// Who may read and write a file stays as it was; a document stays runnable
// by whoever may read it.
TEST_F(OutputFile, AFileReplacedKeepsItsMode) {
    const struct {
        const char* options;
        mode_t before;
        mode_t after;
    } cases[] = {
        {"", 0600, 0700}, {"", 0640, 0750}, {"", 0755, 0755}, {" --dos", 0600, 0600}, {" --html", 0604, 0604},
    };
    for (const auto& c : cases) {
        writeFile(path("kept"), "old");
        ASSERT_EQ(::chmod(path("kept").c_str(), c.before), 0);
        const auto built = typed(std::string("build in.txt -o kept") + c.options);
        EXPECT_EQ(built.status, 0) << built.err;
        EXPECT_EQ(modeOf(path("kept")) & 07777, c.after) << c.options << " " << std::oct << c.before;
        EXPECT_NE(readFile(path("kept")), "old");
    }
}

// A signal while the document is written: the old file stays whole, and no
// temporary file is left beside it. A file size limit stops the write itself
// (SIGXFSZ); SIGINT and SIGTERM come at moments spread over a big build.
TEST_F(OutputFile, ASignalLeavesNothingBehind) {
    writeFile(path("doc"), "old document");
    const auto limited = runShell("cd " + quote(dir) + " && ulimit -f 32 && exec " + quote(tooltest::selfdocBin()) +
                                      " build in.txt -o doc",
                                  dir);
    EXPECT_NE(limited.status, 0);
    EXPECT_EQ(readFile(path("doc")), "old document");
    EXPECT_EQ(leftovers(), std::vector<std::string>{});

    std::string big;
    for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + " of a long text that goes on and on\n";
    writeFile(path("big.txt"), big);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(typed("build big.txt -o whole").status, 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    // One build after the other, each stopped later than the one before,
    // the last of them near the end, where the document is written.
    std::string script;
    for (const char* signal : {"INT", "TERM"})
        for (int step = 1; step <= 8; ++step)
            script += quote(tooltest::selfdocBin()) + " build big.txt -o whole & sleep " +
                      std::to_string(took.count() * (step + 2) / 10 / 1e6) + "; kill -" + signal + " $! 2>/dev/null; wait; ";
    ASSERT_EQ(runShell("cd " + quote(dir) + " && { " + script + "}", dir).status, 0);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

}  // namespace
