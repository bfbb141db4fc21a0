/*
 * Exercises the creation and writing of files against a real file system, first through bare
 * descriptors and then through the handle table. Each fixture test works in its own temporary
 * directory, which is removed afterwards. Creation must give a new regular file or refuse with a
 * message, and writing reports the bytes stored separately from whether an error occurred. Some
 * tests change process-wide state, such as the umask or the file size limit, and put it back
 * before they go on to check results.
 */
#include "platform/host/dos_files.hpp"
#include "platform/host/file_table.hpp"
#include "core/services.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/selfdoc-files-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and dir is
        // taken from it only after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string read(const std::string& name) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir;
};

TEST_F(DosFiles, OnlyPlainNames) {
    for (const char* name : {"", ".", "..", "a/b", "..\\x", "C:X.TXT", "/etc/passwd", "CON", "prn.txt", "Lpt1",
                             "NUL.", "CLOCK$", "-RF", "-", "A\nB", "\x1b]2;X\x07", "A\x7f", "TAB\t"}) {
        // Declared inside the loop so that a message left by an earlier name cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_EQ(dosfiles::createInDirectory(dir, name, error), -1) << name;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(dosfiles::isPlainFileName("README.TXT"));
    EXPECT_TRUE(dosfiles::isPlainFileName("..."));
    EXPECT_TRUE(dosfiles::isPlainFileName("A-B.TXT"));
    EXPECT_TRUE(dosfiles::isPlainFileName("\x82T\xE9.TXT"));  // code page 437's letters
    // Only a device's whole name before the dot is one.
    for (const char* name : {"CONSOLE.TXT", "COM5", "LPT", "X.CON", "NULL"}) EXPECT_TRUE(dosfiles::isPlainFileName(name)) << name;
}

TEST_F(DosFiles, CreatesANewRegularFile) {
    std::string error;
    const int fd = dosfiles::createInDirectory(dir, "COPY.TXT", error);
    ASSERT_GE(fd, 0) << error;
    const std::uint8_t text[] = {'n', 'e', 'w'};
    const dosfiles::WriteResult result = dosfiles::writeBytes(fd, text, 3);
    EXPECT_EQ(result.stored, 3u);
    EXPECT_FALSE(result.failed);
    close(fd);
    EXPECT_EQ(read("COPY.TXT"), "new");
    // The umask can be read only by setting it, so the second call puts the old value back. With a
    // mask of 022 the expected permissions are 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(dir + "/COPY.TXT").permissions(),
              static_cast<fs::perms>(0666 & ~mask));
}

// Whatever has the name is left as it is, and the cause is DOS's "file
// exists": a file (through a hard link too), a read-only one, a link, a
// directory, a FIFO.
TEST_F(DosFiles, NeverWritesWhatHasTheName) {
    std::ofstream(dir + "/target") << "keep";
    std::ofstream(dir + "/FILE.TXT") << "keep";
    std::ofstream(dir + "/RO.TXT") << "keep";
    // The text has to be in the file before the write permission goes, since an ordinary user
    // could not open it for writing afterwards.
    fs::permissions(dir + "/RO.TXT", fs::perms::owner_read | fs::perms::group_read);
    fs::create_hard_link(dir + "/target", dir + "/HARD.TXT");
    fs::create_symlink(dir + "/target", dir + "/LINK.TXT");
    fs::create_symlink(dir + "/nowhere", dir + "/DANGLING.TXT");
    fs::create_directory(dir + "/SUB");
    ASSERT_EQ(mkfifo((dir + "/PIPE").c_str(), 0600), 0);
    for (const char* name : {"FILE.TXT", "RO.TXT", "HARD.TXT", "LINK.TXT", "DANGLING.TXT", "SUB", "PIPE"}) {
        std::string error;
        std::uint16_t dosError = 0;
        EXPECT_EQ(dosfiles::createInDirectory(dir, name, error, &dosError), -1) << name;
        EXPECT_EQ(dosError, dos::FILE_EXISTS) << name;
        EXPECT_NE(error.find("a file of that name is there"), std::string::npos) << error;
    }
    // HARD.TXT and LINK.TXT both lead to target, so reading target also shows that nothing was
    // written through either of them.
    for (const char* name : {"target", "FILE.TXT", "RO.TXT"}) EXPECT_EQ(read(name), "keep") << name;
    // A create that followed the dangling link would have made this file.
    EXPECT_FALSE(fs::exists(dir + "/nowhere"));
}

TEST_F(DosFiles, AFullDiskIsAShortWrite) {
    // On Linux every write to /dev/full fails with ENOSPC. writeBytes has to report that as 0
    // bytes stored with failed left false, the way a full disk looks to a DOS program.
    const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
    const std::uint8_t text[] = {'x', 'y'};
    const dosfiles::WriteResult result = dosfiles::writeBytes(fd, text, 2);
    close(fd);
    EXPECT_EQ(result.stored, 0u);
    EXPECT_FALSE(result.failed);
    // The descriptor is already closed here and nothing has been opened since, so its number is
    // not in use.
    const dosfiles::WriteResult closed = dosfiles::writeBytes(fd, text, 2);
    EXPECT_TRUE(closed.failed);  // EBADF is an error, not a full disk
}

// A file size limit stands in for a disk that fills up in the middle of a write.
TEST_F(DosFiles, AWriteCutShortReportsWhatWasStored) {
    std::string error;
    const int fd = dosfiles::createInDirectory(dir, "FULL.TXT", error);
    ASSERT_GE(fd, 0) << error;
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
    // limit, which the restore below depends on.
    small.rlim_cur = 3;
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit fails with an error instead, so this has to come before the limit is set.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::uint8_t text[] = {'a', 'b', 'c', 'd', 'e'};
    const dosfiles::WriteResult result = dosfiles::writeBytes(fd, text, 5);
    // The limit holds for the whole process, so it is lifted before anything else writes to a
    // file, and the signal handler comes back only after that.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    close(fd);
    EXPECT_EQ(result.stored, 3u);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(read("FULL.TXT"), "abc");
}

// The handles a host hands the emulated PC: a write through one that is
// closed or was never given fails without touching any file.
TEST_F(DosFiles, TheFileTableWritesOnlyThroughOpenHandles) {
    dosfiles::FileTable table(dir);
    int first = -1, second = -1;
    ASSERT_TRUE(table.create("ONE.TXT", first));
    ASSERT_TRUE(table.create("TWO.TXT", second));
    EXPECT_NE(first, second);
    int refused = -1;
    EXPECT_FALSE(table.create("../OUT.TXT", refused));
    // After a refusal the out parameter holds an error code in place of a handle, so the return
    // value must be looked at before the number is used.
    EXPECT_EQ(refused, dos::ACCESS_DENIED);  // the cause, in the DOS error code
    const std::uint8_t text[] = {'h', 'i'};
    EXPECT_EQ(table.write(first, text, 2).stored, 2u);
    ASSERT_NE(table.nameOf(first), nullptr);
    EXPECT_EQ(*table.nameOf(first), "ONE.TXT");
    table.close(first);
    EXPECT_EQ(table.nameOf(first), nullptr);
    // One handle that was closed, one negative, and one number that two creates are not expected
    // to have given out.
    for (const int handle : {first, -1, 7}) {
        const dosfiles::WriteResult result = table.write(handle, text, 2);
        EXPECT_EQ(result.stored, 0u) << handle;
        EXPECT_TRUE(result.failed) << handle;
    }
    // The second handle still works after the first was closed and three writes were refused. Only
    // closeAll ends it, and the file keeps the single byte written before.
    EXPECT_EQ(table.write(second, text, 1).stored, 1u);
    table.closeAll();
    EXPECT_TRUE(table.write(second, text, 1).failed);
    EXPECT_EQ(read("ONE.TXT"), "hi");
    EXPECT_EQ(read("TWO.TXT"), "h");
}

}  // namespace
