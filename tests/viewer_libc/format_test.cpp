// The viewer program's formatted output and error texts against glibc's: the
// same formats and arguments give the same bytes and lengths at every buffer
// size; the same error numbers the same texts; and standard error gets the
// bytes in as few writes as the buffer allows.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "viewer_program/libc/format.hpp"
#include "viewer_program/libc/messages.hpp"

namespace {

int ours(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int length = libc::formatToString(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

long oursTo(int descriptor, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    long written = libc::formatToDescriptor(descriptor, format, arguments);
    va_end(arguments);
    return written;
}

// glibc's output and ours at every size from 0 to one past the whole
// length: the same return, the same bytes, and nothing written past size.
template <class... Arguments>
void expectAsGlibc(const char* format, Arguments... arguments) {
    SCOPED_TRACE(format);
    int whole = std::snprintf(nullptr, 0, format, arguments...);
    ASSERT_GE(whole, 0);
    std::vector<char> theirs(whole + 8), mine(whole + 8);
    for (size_t size = 0; size <= static_cast<size_t>(whole) + 1; ++size) {
        std::fill(theirs.begin(), theirs.end(), '#');
        std::fill(mine.begin(), mine.end(), '#');
        int expected = std::snprintf(theirs.data(), size, format, arguments...);
        int got = ours(mine.data(), size, format, arguments...);
        ASSERT_EQ(got, expected) << "size " << size;
        ASSERT_EQ(std::string(mine.begin(), mine.end()), std::string(theirs.begin(), theirs.end())) << "size " << size;
    }
}

const char* volatile none = nullptr;

TEST(Format, IntegersAsGlibc) {
    for (int value : {0, 1, -1, 7, -42, 1000, INT_MAX, INT_MIN}) {
        for (const char* format : {"%d", "%i", "%5d", "%-5d|", "%05d", "%-05d|", "%.3d", "%5.3d", "%-8.3d|",
                                   "%08.3d", "%.0d", "%5.0d", "%012d", "%.12i", "%1d", "%u", "%x", "%X",
                                   "%010x", "%-10X|", "%.0x", "%.0u", "%08.3x", "%3u"})
            expectAsGlibc(format, value);
    }
    for (long value : {0L, -1L, 5L, LONG_MIN, LONG_MAX, 0x123456789abcdefL})
        for (const char* format : {"%ld", "%lu", "%lld", "%llu", "%zd", "%zu", "%zx", "%zX", "%025ld", "%-25zu|",
                                   "%.22ld", "%22.21zx"})
            expectAsGlibc(format, value);
    expectAsGlibc("%zu %zx %zX", SIZE_MAX, SIZE_MAX, SIZE_MAX);
    expectAsGlibc("%lu %llu", ULONG_MAX, ULLONG_MAX);
}

TEST(Format, StarWidthsAndPrecisions) {
    for (int width : {-12, -3, 0, 3, 12})
        for (int precision : {-5, -1, 0, 2, 9}) {
            expectAsGlibc("[%*d]", width, -42);
            expectAsGlibc("[%0*d]", width, 42);
            expectAsGlibc("[%.*d]", precision, 0);
            expectAsGlibc("[%*.*x]", width, precision, 0xbeefu);
            expectAsGlibc("[%*.*s]", width, precision, "abcdefghijk");
            expectAsGlibc("[%-*.*s]", width, precision, "abc");
            expectAsGlibc("[%*.*zu]", width, precision, SIZE_MAX);
        }
}

TEST(Format, StringsCharactersAndPercentAsGlibc) {
    for (const char* text : {"", "a", "hello", "No such file or directory"})
        for (const char* format : {"%s", "%10s", "%-10s|", "%.2s", "%10.2s", "%-10.2s|", "%.0s", "%05s", "%.30s"})
            expectAsGlibc(format, text);
    for (const char* format : {"%s", "%.5s", "%.6s", "%10.3s", "%-8s|", "%8.6s", "%.0s"})
        expectAsGlibc(format, static_cast<const char*>(none));
    expectAsGlibc("%.*s", 2, static_cast<const char*>(none));
    for (const char* format : {"%c", "%5c", "%-5c|", "%05c"}) expectAsGlibc(format, 'x');
    expectAsGlibc("%c%c", 0, 255);  // a NUL in the output counts and is kept
    expectAsGlibc("100%% and %%d %5%|");
    expectAsGlibc("plain text, no conversion");
    expectAsGlibc("");
    expectAsGlibc("%s: %s\n", "/tmp/document", "Permission denied");
    expectAsGlibc("selfdoc viewer: %s\n", "out of memory");
    expectAsGlibc("%d%s%c%u%x%%%-3d|%zu", -1, "s", 'c', 7u, 255u, 4, static_cast<size_t>(99));
}

TEST(Format, ReadsAStringNoFurtherThanItsPrecision) {
    // Four bytes without a NUL at the very end of a page, the next page
    // inaccessible: reading a fifth byte would fault.
    long page = sysconf(_SC_PAGESIZE);
    char* pages = static_cast<char*>(mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(pages + page, page, PROT_NONE), 0);
    char* text = pages + page - 4;
    std::memcpy(text, "abcd", 4);
    char buffer[32];
    EXPECT_EQ(ours(buffer, sizeof buffer, "[%.4s]", text), 6);
    EXPECT_STREQ(buffer, "[abcd]");
    EXPECT_EQ(ours(buffer, sizeof buffer, "[%6.*s]", 3, text), 8);
    EXPECT_STREQ(buffer, "[   abc]");
    EXPECT_EQ(ours(buffer, sizeof buffer, "[%-3.*s]", 2, text + 2), 5);
    EXPECT_STREQ(buffer, "[cd ]");
    munmap(pages, 2 * page);
}

TEST(Format, LongOutput) {
    std::string path(5000, 'p');
    expectAsGlibc("%s: %s\n", path.c_str(), "File name too long");
    expectAsGlibc("[%3000d][%-2000s][%.2500u]", -5, "x", 3u);
}

TEST(Format, WritesOtherConversionsAsTheyStand) {
    // glibc's own output for these differs; the viewer has none of them.
    char buffer[64];
    EXPECT_EQ(ours(buffer, sizeof buffer, "%q|%5.2q|%lf|%d", 7), 14);
    EXPECT_STREQ(buffer, "%q|%5.2q|%lf|7");
    EXPECT_EQ(ours(buffer, sizeof buffer, "end%"), 4);
    EXPECT_STREQ(buffer, "end%");
}

TEST(Messages, TextsAsGlibc) {
    for (int number : {EPERM, ENOENT, ESRCH, EINTR, EIO, ENXIO, E2BIG, ENOEXEC, EBADF, ECHILD, EAGAIN, ENOMEM,
                       EACCES, EFAULT, EBUSY, EEXIST, EXDEV, ENODEV, ENOTDIR, EISDIR, EINVAL, ENFILE, EMFILE,
                       ENOTTY, ETXTBSY, EFBIG, ENOSPC, ESPIPE, EROFS, EMLINK, EPIPE, ENAMETOOLONG, ENOSYS, ELOOP,
                       EOVERFLOW, EOPNOTSUPP, EDQUOT, ESTALE, ETIMEDOUT, ENOTEMPTY, EILSEQ})
        EXPECT_STREQ(libc::errorText(number), std::strerror(number)) << number;
    // Numbers glibc has no text for either.
    for (int number : {-1, -4096, 134, 200, 255, 1000, 65536, INT_MAX, INT_MIN})
        EXPECT_STREQ(libc::errorText(number), std::strerror(number)) << number;
    // Numbers with a text in glibc but not here, and outside a byte.
    EXPECT_STREQ(libc::errorText(15), "Unknown error 15");
    EXPECT_STREQ(libc::errorText(0), "Unknown error 0");
    EXPECT_STREQ(libc::errorText(0x80 | EPERM), "Unknown error 129");
    EXPECT_STREQ(libc::errorText(0x100 | ENOENT), "Unknown error 258");
}

// Standard error redirected to one end of a socket pair that keeps each
// write a message of its own, so that the writes can be counted.
class StandardError : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
        int size = 1 << 20;
        setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        setsockopt(ends[1], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        saved = dup(2);
        ASSERT_EQ(dup2(ends[0], 2), 2);
    }
    void TearDown() override {
        dup2(saved, 2);
        close(saved);
        close(ends[0]);
        close(ends[1]);
    }
    // The writes received so far, one string each.
    std::vector<std::string> writes() {
        std::vector<std::string> received;
        static char message[1 << 17];
        for (ssize_t length; (length = recv(ends[1], message, sizeof message, MSG_DONTWAIT)) > 0;)
            received.emplace_back(message, length);
        return received;
    }
    int ends[2];
    int saved = -1;
};

TEST_F(StandardError, ALineInOneWrite) {
    EXPECT_EQ(oursTo(2, "%s: %s\n", "/tmp/document", "Permission denied"), 33);
    EXPECT_EQ(libc::writeString(2, "selfdoc viewer: out of memory\n"), 30);
    EXPECT_EQ(libc::writeString(2, ""), 0);
    EXPECT_EQ(oursTo(2, ""), 0);
    std::vector<std::string> expected = {"/tmp/document: Permission denied\n", "selfdoc viewer: out of memory\n"};
    EXPECT_EQ(writes(), expected);
}

TEST_F(StandardError, LongOutputComesOutWhole) {
    std::string path(3000, 'p');
    for (size_t i = 0; i < path.size(); ++i) path[i] = static_cast<char>('a' + i % 26);
    std::string line = path + ": File name too long\n";
    EXPECT_EQ(oursTo(2, "%s: %s\n", path.c_str(), "File name too long"), static_cast<long>(line.size()));
    std::string joined;
    std::vector<std::string> received = writes();
    for (const std::string& write : received) joined += write;
    EXPECT_EQ(joined, line);
    // Through a small buffer, each write but the last a full one.
    EXPECT_GT(received.size(), 1u);
    EXPECT_LE(received.size(), line.size() / 128 + 1);
    for (size_t i = 0; i + 1 < received.size(); ++i) EXPECT_EQ(received[i].size(), received[0].size());

    EXPECT_EQ(libc::writeString(2, line.c_str()), static_cast<long>(line.size()));
    received = writes();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], line);
}

TEST(Descriptor, FailuresGiveTheKernelsError) {
    int closed = dup(1);
    close(closed);
    EXPECT_EQ(oursTo(closed, "%s\n", "lost"), -EBADF);
    EXPECT_EQ(libc::writeString(closed, "lost\n"), -EBADF);
    // Nothing to write, nothing to fail.
    EXPECT_EQ(libc::writeString(closed, ""), 0);
}

// Interrupted and partial writes: a pipe read slowly while a timer's signal,
// without SA_RESTART, keeps interrupting the writer.
TEST(Descriptor, RetriesInterruptedAndPartialWrites) {
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    struct sigaction previous;
    ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    std::string text(600000, 0);
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('A' + i % 53 % 26);
    std::string received;
    std::thread reader([&] {
        char chunk[4096];
        for (ssize_t length; (length = read(pipe_ends[0], chunk, sizeof chunk)) > 0;) {
            received.append(chunk, length);
            if (received.size() % 16 == 0) usleep(50);
        }
    });
    struct itimerval every = {{0, 300}, {0, 300}};
    setitimer(ITIMER_REAL, &every, nullptr);
    long plain = libc::writeString(pipe_ends[1], text.c_str());
    long formatted = oursTo(pipe_ends[1], "%s", text.c_str());
    struct itimerval stop = {};
    setitimer(ITIMER_REAL, &stop, nullptr);
    close(pipe_ends[1]);
    reader.join();
    close(pipe_ends[0]);
    sigaction(SIGALRM, &previous, nullptr);
    EXPECT_EQ(plain, static_cast<long>(text.size()));
    EXPECT_EQ(formatted, static_cast<long>(text.size()));
    EXPECT_TRUE(received == text + text) << received.size();
}

}  // namespace
