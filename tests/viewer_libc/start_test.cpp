// The start's relocation, the environment lookups, the terminal settings,
// the vDSO lookup and the system calls, inside an ordinary glibc program: the
// system call functions under a prefix of their own, so that they do not
// stand in for glibc's.
#define LIBC_NAME_PREFIX "libc_test_"
#include "viewer_program/libc/files.cpp"

#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "viewer_program/libc/environment.hpp"
#include "viewer_program/libc/error_number.hpp"
#include "viewer_program/libc/relocate.hpp"
#include "viewer_program/libc/terminal.hpp"
#include "viewer_program/libc/vdso.hpp"

extern "C" {
// The prefix defined above gives the functions of files.cpp these names, declared here with the
// signatures of glibc's. They fail as glibc's do, with -1 or MAP_FAILED, and the tests then read
// the reason from libc::errorNumber().
ssize_t libc_test_read(int, void*, size_t);
ssize_t libc_test_write(int, const void*, size_t);
int libc_test_close(int);
int libc_test_fstat(int, struct stat*);
int libc_test_poll(pollfd*, nfds_t, int);
void* libc_test_mmap(void*, size_t, int, int, int, off_t);
int libc_test_ioctl(int, unsigned long, ...);
ssize_t libc_test_pread(int, void*, size_t, off_t);
int libc_test_dup(int);
int libc_test_fcntl(int, int, ...);
int libc_test_ftruncate(int, off_t);
int libc_test_pipe2(int*, int);
int libc_test_memfd_create(const char*, unsigned);
int libc_test_open(const char*, int, ...);
int libc_test_openat(int, const char*, int, ...);
long libc_test_syscall(long, ...);
}

namespace {

// --- Relocation ---------------------------------------------------------

// An image of words at base: the relocation tables in it at word offsets,
// the words to relocate after them. The dynamic section's numbers are
// offsets from base, as a PIE's are from its link address 0.
struct Image {
    // Starts as zeros, so a word that relocation must leave alone can be checked against 0.
    alignas(8) unsigned long words[128] = {};
    unsigned long base() const { return reinterpret_cast<unsigned long>(words); }
    // Byte offset of a word from the base: word 40 is at 320. Table entries hold such offsets, and
    // relocate adds the base to get the address.
    static unsigned long at(int word) { return static_cast<unsigned long>(word) * 8; }
};

TEST(Relocate, AppliesRelativeWithTheBaseAndReadsNothingElse) {
    Image image;
    auto* rela = reinterpret_cast<Elf64_Rela*>(image.words);  // words 0..8: three entries
    // An entry is 24 bytes, three words. A relative relocation stores base plus addend at base
    // plus offset, so word 40 becomes base + 0x1234.
    rela[0] = {Image::at(40), ELF64_R_INFO(0, R_X86_64_RELATIVE), 0x1234};
    rela[1] = {Image::at(41), ELF64_R_INFO(0, R_X86_64_RELATIVE), 0};
    // A negative addend: the result lies 8 below the base.
    rela[2] = {Image::at(43), ELF64_R_INFO(0, R_X86_64_RELATIVE), -8};
    // Lies between two relocated words and has no entry of its own, so it must keep its 77.
    image.words[42] = 77;
    // The table is at offset 0, the start of the image, and 72 bytes long. DT_FLAGS_1 stands for
    // the entries that relocate has to pass over; DT_NULL ends the list.
    const Elf64_Dyn dynamic[] = {{DT_RELA, {0}}, {DT_RELASZ, {3 * sizeof(Elf64_Rela)}},
                                 {DT_RELAENT, {sizeof(Elf64_Rela)}}, {DT_FLAGS_1, {DF_1_PIE}}, {DT_NULL, {0}}};
    EXPECT_EQ(libc::relocate(image.base(), dynamic), 0u);
    EXPECT_EQ(image.words[40], image.base() + 0x1234);
    EXPECT_EQ(image.words[41], image.base());
    EXPECT_EQ(image.words[42], 77u);
    EXPECT_EQ(image.words[43], image.base() - 8);
}

TEST(Relocate, RefusesAnyOtherType) {
    // The result is the number of the type that was refused, so the caller can tell which it was.
    // R_X86_64_NONE is numbered 0, the same as the result for success.
    for (unsigned type : {R_X86_64_64, R_X86_64_GLOB_DAT, R_X86_64_IRELATIVE, R_X86_64_NONE}) {
        Image image;
        auto* rela = reinterpret_cast<Elf64_Rela*>(image.words);
        rela[0] = {Image::at(40), ELF64_R_INFO(0, R_X86_64_RELATIVE), 16};
        // The symbol index 5 fills the upper half of the info word, so the type has to be taken
        // from the lower 32 bits for the result to match. The entry before it is a good one, so
        // the table is read past its first entry.
        rela[1] = {Image::at(41), ELF64_R_INFO(5, type), 16};
        const Elf64_Dyn dynamic[] = {{DT_RELA, {0}}, {DT_RELASZ, {2 * sizeof(Elf64_Rela)}}, {DT_NULL, {0}}};
        EXPECT_EQ(libc::relocate(image.base(), dynamic), type);
        EXPECT_EQ(image.words[41], 0u) << type;
    }
}

TEST(Relocate, AppliesPackedRelativeRelocations) {
    Image image;
    // Each word holds its own index, so afterwards it reads either i or i + base, and an addition
    // made twice or in the wrong place stands out. The table itself takes words 0 to 3, well clear
    // of these.
    for (int i = 20; i < 128; ++i) image.words[i] = i;
    // Word 20 and the bitmap's words after it: bits 1, 2 and 63 of the
    // first bitmap are words 21, 22 and 83; bit 1 of the second is word 84.
    // Then a new address, word 100, and nothing after it.
    image.words[0] = Image::at(20);
    // The lowest bit, set, marks an entry as a bitmap, which leaves 63 bits for the 63 words that
    // follow. After word 20 has been relocated the bitmap starts at word 21, so bit 63 is 21 + 62
    // = 83 and the next bitmap starts at 21 + 63 = 84.
    image.words[1] = (1UL << 1 | 1UL << 2 | 1UL << 63) | 1;
    image.words[2] = (1UL << 1) | 1;
    // An even entry is an address again: its word is relocated, and a bitmap after it would count
    // from word 101.
    image.words[3] = Image::at(100);
    const Elf64_Dyn dynamic[] = {{DT_RELR, {0}}, {DT_RELRSZ, {4 * 8}}, {DT_RELRENT, {8}}, {DT_NULL, {0}}};
    // The packed table is enough by itself: there is no DT_RELA here.
    EXPECT_EQ(libc::relocate(image.base(), dynamic), 0u);
    for (int i = 20; i < 128; ++i) {
        bool relocated = i == 20 || i == 21 || i == 22 || i == 83 || i == 84 || i == 100;
        EXPECT_EQ(image.words[i], static_cast<unsigned long>(i) + (relocated ? image.base() : 0)) << i;
    }
}

TEST(Relocate, NoTablesIsNothingToDo) {
    const Elf64_Dyn dynamic[] = {{DT_NULL, {0}}};
    // The base is just a number here with no image behind it, so with no tables relocate must
    // leave the memory there alone.
    EXPECT_EQ(libc::relocate(0x400000, dynamic), 0u);
}

// --- Environment ---------------------------------------------------------

TEST(Environment, FindsAVariableByItsWholeName) {
    // LANG is the beginning of LANGUAGE, so a match needs the '=' straight after the name. In
    // "X==y" the first '=' ends the name and the second belongs to the value. "NOEQUALS" has no
    // value and counts as not set.
    char a[] = "LANG=C", b[] = "LANGUAGE=de", c[] = "EMPTY=", d[] = "NOEQUALS", e[] = "X==y";
    char* environment[] = {a, b, c, d, e, nullptr};
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {{"LANG", "C"}, {"LANGUAGE", "de"}, {"LAN", nullptr}, {"LANGU", nullptr}, {"EMPTY", ""},
                 {"NOEQUALS", nullptr}, {"X", "=y"}, {"MISSING", nullptr}};
    for (const Case& c : cases) {
        const char* found = libc::findVariable(environment, c.name);
        // A variable set to nothing gives a pointer to an empty string, one that is not set gives
        // null; EMPTY and MISSING keep the two apart.
        if (c.value == nullptr) {
            EXPECT_EQ(found, nullptr) << c.name;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_STREQ(found, c.value) << c.name;
        }
    }
    char* none[] = {nullptr};
    EXPECT_EQ(libc::findVariable(none, "LANG"), nullptr);
}

TEST(Environment, AgreesWithGlibcOnTheRealEnvironment) {
    // Makes sure that at least one of the names below is set, whatever environment the tests run
    // in.
    setenv("LIBC_START_TEST", "yes", 1);
    for (const char* name : {"LIBC_START_TEST", "PATH", "HOME", "LIBC_NOT_SET_ANYWHERE"}) {
        const char* ours = libc::findVariable(environ, name);
        const char* glibc = getenv(name);
        // Compares the pointers, not the text: both must point into the same string of environ,
        // and both are null for a name that is not set.
        EXPECT_EQ(ours, glibc) << name;
    }
}

TEST(Auxiliary, FindsAnEntryOrNothing) {
    // Pairs of a type and its value, ended by the type AT_NULL.
    const unsigned long vector[] = {AT_PAGESZ, 4096, AT_SECURE, 0, AT_RANDOM, 0x1234, AT_NULL, 0};
    const unsigned long* entry = libc::findAuxiliary(vector, AT_SECURE);
    // The result points at the pair, not at the value. That tells AT_SECURE with its value 0 from
    // a type that is not in the vector.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry[1], 0u);
    EXPECT_EQ(libc::findAuxiliary(vector, AT_RANDOM)[1], 0x1234u);
    EXPECT_EQ(libc::findAuxiliary(vector, AT_EXECFN), nullptr);
}

TEST(Auxiliary, AgreesWithGlibcOnTheProcesssOwn) {
    // Static, so it starts as zeros, and the words beyond those read are AT_NULL to the lookup.
    static unsigned long vector[256];
    FILE* file = std::fopen("/proc/self/auxv", "rb");
    ASSERT_NE(file, nullptr);
    // Read in units of a word, so the count is of words, two for each entry.
    size_t words = std::fread(vector, sizeof vector[0], 255, file);
    std::fclose(file);
    ASSERT_GT(words, 2u);
    for (unsigned long type : {AT_PAGESZ, AT_SECURE, AT_RANDOM, AT_EXECFN, AT_SYSINFO_EHDR, AT_PHDR, AT_ENTRY}) {
        const unsigned long* entry = libc::findAuxiliary(vector, type);
        ASSERT_NE(entry, nullptr) << type;
        EXPECT_EQ(entry[1], getauxval(type)) << type;
    }
    EXPECT_EQ(libc::findAuxiliary(vector, 12345), nullptr);
}

// --- Terminal settings -------------------------------------------------------

class Terminal : public ::testing::Test {
protected:
    // Both ends of a pseudo-terminal: the settings are read and changed on `terminal`, and what is
    // written to `controller` arrives there as if typed.
    void SetUp() override { ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0); }
    void TearDown() override {
        close(controller);
        close(terminal);
    }
    int controller = -1, terminal = -1;
};

// Compares field by field, since termios has padding before the speeds whose bytes mean nothing.
void expectSameSettings(const termios& a, const termios& b) {
    EXPECT_EQ(a.c_iflag, b.c_iflag);
    EXPECT_EQ(a.c_oflag, b.c_oflag);
    EXPECT_EQ(a.c_cflag, b.c_cflag);
    EXPECT_EQ(a.c_lflag, b.c_lflag);
    EXPECT_EQ(a.c_line, b.c_line);
    // The C library's array is longer than the kernel's, so this also checks what ours puts into
    // the elements that the kernel does not supply.
    for (int i = 0; i < NCCS; ++i) EXPECT_EQ(a.c_cc[i], b.c_cc[i]) << i;
    EXPECT_EQ(a.c_ispeed, b.c_ispeed);
    EXPECT_EQ(a.c_ospeed, b.c_ospeed);
    EXPECT_EQ(cfgetispeed(&a), cfgetispeed(&b));
    EXPECT_EQ(cfgetospeed(&a), cfgetospeed(&b));
}

TEST_F(Terminal, ReadsWhatGlibcReads) {
    termios ours, glibc;
    // Different patterns in the two structures, so a field that ours leaves unwritten can't match
    // by chance.
    std::memset(&ours, 0x55, sizeof ours);
    std::memset(&glibc, 0xaa, sizeof glibc);
    ASSERT_EQ(libc::getTerminal(terminal, &ours), 0);
    ASSERT_EQ(tcgetattr(terminal, &glibc), 0);
    expectSameSettings(ours, glibc);
}

// A change each way, with each action: raw mode, other control characters
// and another speed.
TEST_F(Terminal, ChangesMadeEitherWayReadBackTheSameWithEachAction) {
    // Six rounds: three actions, each set once by ours and once by glibc's.
    for (int action : {TCSANOW, TCSADRAIN, TCSAFLUSH}) {
        for (bool oursSets : {true, false}) {
            termios settings;
            ASSERT_EQ(tcgetattr(terminal, &settings), 0);
            // Flipped, not set, so every round is a real change from what the round before left
            // behind.
            settings.c_lflag ^= ECHO | ICANON;
            settings.c_iflag ^= ICRNL;
            // Differs between the two setters, and VTIME between the actions, so values left over
            // from an earlier round would not pass for the new ones.
            settings.c_cc[VMIN] = static_cast<cc_t>(oursSets ? 3 : 5);
            settings.c_cc[VTIME] = static_cast<cc_t>(action + 1);
            cfsetospeed(&settings, oursSets ? B9600 : B38400);
            cfsetispeed(&settings, oursSets ? B9600 : B38400);
            if (oursSets) {
                ASSERT_EQ(libc::setTerminal(terminal, action, &settings), 0);
            } else {
                ASSERT_EQ(tcsetattr(terminal, action, &settings), 0);
            }
            termios ours, glibc;
            ASSERT_EQ(libc::getTerminal(terminal, &ours), 0);
            ASSERT_EQ(tcgetattr(terminal, &glibc), 0);
            expectSameSettings(ours, glibc);
            // That both readers agree does not show that the change was made, so the result is
            // also held against what was asked for.
            EXPECT_EQ(ours.c_lflag & (ECHO | ICANON), settings.c_lflag & (ECHO | ICANON));
            EXPECT_EQ(ours.c_cc[VMIN], settings.c_cc[VMIN]);
            EXPECT_EQ(ours.c_cc[VTIME], settings.c_cc[VTIME]);
            EXPECT_EQ(cfgetospeed(&ours), oursSets ? B9600 : B38400);
        }
    }
}

// TCSAFLUSH discards the input not yet read; TCSANOW and TCSADRAIN keep it.
TEST_F(Terminal, OnlyTheFlushingActionDiscardsInput) {
    for (int action : {TCSANOW, TCSADRAIN, TCSAFLUSH}) {
        termios settings;
        ASSERT_EQ(libc::getTerminal(terminal, &settings), 0);
        // In canonical mode input becomes readable when its line is complete; without it the
        // single "k" is ready at once.
        settings.c_lflag &= ~ICANON;
        ASSERT_EQ(libc::setTerminal(terminal, TCSANOW, &settings), 0);
        ASSERT_EQ(write(controller, "k", 1), 1);
        pollfd ready{terminal, POLLIN, 0};
        // Waits up to a second for the byte to get through the pseudo-terminal, so that the action
        // below finds it there.
        ASSERT_EQ(poll(&ready, 1, 1000), 1);
        // The settings are those already in force, so the action is the one thing that can make a
        // difference.
        ASSERT_EQ(libc::setTerminal(terminal, action, &settings), 0);
        EXPECT_EQ(poll(&ready, 1, 0), action == TCSAFLUSH ? 0 : 1) << action;
        // Removes the byte that the other two actions keep, so each round starts with no input
        // waiting.
        tcflush(terminal, TCIFLUSH);
    }
}

TEST_F(Terminal, FailsAsGlibcDoes) {
    termios settings;
    ASSERT_EQ(libc::getTerminal(terminal, &settings), 0);
    // The three actions are numbered 0 to 2; 3 and -1 are the nearest numbers outside them.
    EXPECT_EQ(libc::setTerminal(terminal, 3, &settings), -EINVAL);
    EXPECT_EQ(libc::setTerminal(terminal, -1, &settings), -EINVAL);
    EXPECT_EQ(tcsetattr(terminal, 3, &settings), -1);
    EXPECT_EQ(errno, EINVAL);
    // An open descriptor that is no terminal, which gives ENOTTY, where -1 is no descriptor at all
    // and gives EBADF.
    int file = libc_test_memfd_create("not-a-terminal", 0);
    ASSERT_GE(file, 0);
    EXPECT_EQ(libc::getTerminal(file, &settings), -ENOTTY);
    EXPECT_EQ(libc::setTerminal(file, TCSANOW, &settings), -ENOTTY);
    EXPECT_EQ(libc::getTerminal(-1, &settings), -EBADF);
    close(file);
}

// --- vDSO ------------------------------------------------------------------

TEST(Vdso, FindsClockGettimeInThisProcessAndItAgreesWithGlibc) {
    // The address at which the kernel has mapped the vDSO, an ELF image, into this process.
    unsigned long image = getauxval(AT_SYSINFO_EHDR);
    ASSERT_NE(image, 0u);
    using ClockFunction = int (*)(clockid_t, timespec*);
    auto clock = reinterpret_cast<ClockFunction>(libc::findVdsoSymbol(image, "__vdso_clock_gettime"));
    ASSERT_NE(clock, nullptr);
    for (clockid_t id : {CLOCK_MONOTONIC, CLOCK_REALTIME}) {
        timespec ours{}, glibc{};
        ASSERT_EQ(clock(id, &ours), 0);
        ASSERT_EQ(clock_gettime(id, &glibc), 0);
        // In nanoseconds, with the seconds included so that passing a full second does no harm:
        // from 5 s 999999900 ns to 6 s 100 ns is 1000000000 - 999999800 = 200.
        long long difference = (glibc.tv_sec - ours.tv_sec) * 1000000000LL + (glibc.tv_nsec - ours.tv_nsec);
        // Ours was read first, so glibc's time can't be the earlier one. Less than a millisecond
        // between them shows that both read the same clock.
        EXPECT_GE(difference, 0);
        EXPECT_LT(difference, 1000000);
    }
    // Its result is the kernel's: an error number negated.
    timespec unused;
    EXPECT_EQ(clock(12345, &unused), -EINVAL);
}

// The start's lookup, from the auxiliary vector the kernel gave this process;
// and with no vDSO in it, the system call, which tells the same time.
TEST(Vdso, TheStartsLookupFindsTheClockOrFallsBackToTheSystemCall) {
    static unsigned long vector[256];
    FILE* file = std::fopen("/proc/self/auxv", "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_GT(std::fread(vector, sizeof vector[0], 255, file), 2u);
    std::fclose(file);
    // findClock takes its vector from this variable and leaves its result in clockFunction, so the
    // variable has to be set before the call.
    libc::auxiliaryVector = vector;
    libc::findClock();
    EXPECT_EQ(reinterpret_cast<void*>(libc::clockFunction),
              libc::findVdsoSymbol(getauxval(AT_SYSINFO_EHDR), "__vdso_clock_gettime"));
    // A proper vector, but without AT_SYSINFO_EHDR.
    const unsigned long withoutVdso[] = {AT_PAGESZ, 4096, AT_NULL, 0};
    libc::auxiliaryVector = withoutVdso;
    // The second lookup has to replace the function the first one found, not keep it.
    libc::findClock();
    ASSERT_NE(libc::clockFunction, nullptr);
    EXPECT_NE(reinterpret_cast<void*>(libc::clockFunction),
              libc::findVdsoSymbol(getauxval(AT_SYSINFO_EHDR), "__vdso_clock_gettime"));
    timespec ours{}, glibc{};
    ASSERT_EQ(libc::clockFunction(CLOCK_MONOTONIC, &ours), 0);
    ASSERT_EQ(clock_gettime(CLOCK_MONOTONIC, &glibc), 0);
    long long difference = (glibc.tv_sec - ours.tv_sec) * 1000000000LL + (glibc.tv_nsec - ours.tv_nsec);
    EXPECT_GE(difference, 0);
    EXPECT_LT(difference, 1000000);
    // The fallback reports errors in the vDSO's way, a negated number, so a caller need not know
    // which of the two it has.
    EXPECT_EQ(libc::clockFunction(12345, &ours), -EINVAL);
    // The vector it points to is a local of this test and ends with it.
    libc::auxiliaryVector = nullptr;
}

TEST(Vdso, FindsOnlyWhatIsThere) {
    unsigned long image = getauxval(AT_SYSINFO_EHDR);
    EXPECT_NE(libc::findVdsoSymbol(image, "__vdso_gettimeofday"), nullptr);
    // One letter too few here and one too many in the next line: a name has to match in full.
    // "LINUX_2.6" is the name of the vDSO's symbol version, not of a function.
    EXPECT_EQ(libc::findVdsoSymbol(image, "__vdso_clock_gettim"), nullptr);
    EXPECT_EQ(libc::findVdsoSymbol(image, "__vdso_clock_gettime2"), nullptr);
    EXPECT_EQ(libc::findVdsoSymbol(image, "LINUX_2.6"), nullptr);
}

// --- System calls ----------------------------------------------------------

class Files : public ::testing::Test {
protected:
    // A new folder for each test, so files left by one can't get in the way of O_EXCL in another.
    void SetUp() override {
        char name[] = "/tmp/libc-start-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { std::system(("rm -rf " + folder).c_str()); }
    std::string folder;
};

TEST_F(Files, OpenCreatesWithTheModeAndFstatPreadAgree) {
    // Fixes the umask so that the mode below does not depend on who runs the tests: 0666 without
    // the bits of 022 is 0644.
    mode_t oldMask = umask(022);
    std::string path = folder + "/created";
    int fd = libc_test_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(libc_test_write(fd, "0123456789", 10), 10);
    struct stat ours, glibc;
    ASSERT_EQ(libc_test_fstat(fd, &ours), 0);
    // glibc's stat by path against ours by descriptor: the same device and inode mean the same
    // file, and the times must agree to the nanosecond.
    ASSERT_EQ(stat(path.c_str(), &glibc), 0);
    EXPECT_EQ(ours.st_mode, S_IFREG | 0644);
    EXPECT_EQ(ours.st_size, 10);
    EXPECT_EQ(ours.st_ino, glibc.st_ino);
    EXPECT_EQ(ours.st_dev, glibc.st_dev);
    EXPECT_EQ(ours.st_mtim.tv_nsec, glibc.st_mtim.tv_nsec);
    char text[8] = {};
    // Four bytes from offset 6 are the last four of the ten. Offset 10, tried next, is the end of
    // the file, which gives 0 and not an error.
    EXPECT_EQ(libc_test_pread(fd, text, 4, 6), 4);
    EXPECT_STREQ(text, "6789");
    EXPECT_EQ(libc_test_pread(fd, text, 4, 10), 0);
    EXPECT_EQ(libc_test_fcntl(fd, F_GETFD), FD_CLOEXEC);
    EXPECT_EQ(libc_test_ftruncate(fd, 3), 0);
    ASSERT_EQ(libc_test_fstat(fd, &ours), 0);
    EXPECT_EQ(ours.st_size, 3);
    // Again, with O_EXCL: it is there.
    EXPECT_EQ(libc_test_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666), -1);
    EXPECT_EQ(libc::errorNumber(), EEXIST);
    EXPECT_EQ(libc_test_close(fd), 0);
    // Nothing is opened between the two closes, so the number is still unused and the second one
    // fails.
    EXPECT_EQ(libc_test_close(fd), -1);
    EXPECT_EQ(libc::errorNumber(), EBADF);
    umask(oldMask);
}

TEST_F(Files, OpenatIsRelativeToItsFolder) {
    int folderFd = libc_test_open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderFd, 0);
    int fd = libc_test_openat(folderFd, "inside", O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    struct stat info;
    // Looked up by its full path, which shows that the name was taken relative to the folder's
    // descriptor and that the mode argument arrived.
    ASSERT_EQ(stat((folder + "/inside").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Without O_CREAT, the mode argument is not there: whatever the
    // register holds is not read.
    int again = libc_test_openat(folderFd, "inside", O_RDONLY);
    EXPECT_GE(again, 0);
    EXPECT_EQ(libc_test_openat(folderFd, "missing", O_RDONLY), -1);
    EXPECT_EQ(libc::errorNumber(), ENOENT);
    // F_GETFL returns other flags as well, so the access mode is masked out before it is compared.
    EXPECT_EQ(libc_test_fcntl(fd, F_GETFL) & O_ACCMODE, O_WRONLY);
    close(again);
    close(fd);
    close(folderFd);
}

TEST(SystemCalls, PipeFlagsPollAndFcntl) {
    int ends[2];
    ASSERT_EQ(libc_test_pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    EXPECT_EQ(libc_test_fcntl(ends[0], F_GETFD), FD_CLOEXEC);
    EXPECT_TRUE(libc_test_fcntl(ends[0], F_GETFL) & O_NONBLOCK);
    char byte;
    // The pipe is empty but its writing end is open, so a read that may not block fails with
    // EAGAIN; with the writing end closed it would return 0.
    EXPECT_EQ(libc_test_read(ends[0], &byte, 1), -1);
    EXPECT_EQ(libc::errorNumber(), EAGAIN);
    pollfd watched{ends[0], POLLIN, 0};
    EXPECT_EQ(libc_test_poll(&watched, 1, 0), 0);
    ASSERT_EQ(libc_test_write(ends[1], "x", 1), 1);
    EXPECT_EQ(libc_test_poll(&watched, 1, 0), 1);
    EXPECT_EQ(watched.revents, POLLIN);
    int unread = 0;
    // The argument is a pointer here, while fcntl's below are ints: both kinds have to pass
    // through the variable arguments.
    EXPECT_EQ(libc_test_ioctl(ends[0], FIONREAD, &unread), 0);
    EXPECT_EQ(unread, 1);
    // F_SETFL's int, then F_SETFD's, read back.
    int flags = libc_test_fcntl(ends[0], F_GETFL);
    EXPECT_EQ(libc_test_fcntl(ends[0], F_SETFL, flags & ~O_NONBLOCK), 0);
    EXPECT_FALSE(libc_test_fcntl(ends[0], F_GETFL) & O_NONBLOCK);
    EXPECT_EQ(libc_test_fcntl(ends[0], F_SETFD, 0), 0);
    EXPECT_EQ(libc_test_fcntl(ends[0], F_GETFD), 0);
    // Gives the lowest free descriptor from 100 up, so a result of at least 100 shows that the
    // argument arrived.
    int copy = libc_test_fcntl(ends[0], F_DUPFD_CLOEXEC, 100);
    EXPECT_GE(copy, 100);
    EXPECT_EQ(libc_test_fcntl(copy, F_GETFD), FD_CLOEXEC);
    int plain = libc_test_dup(ends[0]);
    EXPECT_GE(plain, 0);
    EXPECT_EQ(libc_test_fcntl(plain, F_GETFD), 0);
    // Read through the duplicate, which shares the pipe. O_NONBLOCK is off by now, but the byte
    // written above is waiting, so this does not block.
    EXPECT_EQ(libc_test_read(plain, &byte, 1), 1);
    EXPECT_EQ(byte, 'x');
    // A wait that times out: poll with no descriptors.
    EXPECT_EQ(libc_test_poll(nullptr, 0, 1), 0);
    for (int fd : {ends[0], ends[1], copy, plain}) close(fd);
}

TEST(SystemCalls, MmapMemfdAndTheGenericCall) {
    int fd = libc_test_memfd_create("libc", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(libc_test_fcntl(fd, F_GETFD), FD_CLOEXEC);
    ASSERT_EQ(libc_test_ftruncate(fd, 8192), 0);
    // At the start of the second of the two pages, so the tests below can tell an offset of 4096
    // from one of 0.
    ASSERT_EQ(pwrite(fd, "page", 4, 4096), 4);
    void* mapped = libc_test_mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, fd, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    EXPECT_EQ(std::memcmp(static_cast<char*>(mapped) + 4096, "page", 4), 0);
    munmap(mapped, 8192);
    // The sixth argument: a nonzero offset not page-aligned is refused.
    EXPECT_EQ(libc_test_mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, fd, 100), MAP_FAILED);
    EXPECT_EQ(libc::errorNumber(), EINVAL);
    // Without MAP_ANONYMOUS a descriptor is needed, so -1 is refused.
    EXPECT_EQ(libc_test_mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, -1, 0), MAP_FAILED);
    EXPECT_EQ(libc::errorNumber(), EBADF);
    EXPECT_EQ(libc_test_syscall(SYS_getpid), getpid());
    // All six arguments reach the kernel: mmap through the generic call.
    long page = libc_test_syscall(SYS_mmap, 0L, 8192L, long{PROT_READ}, long{MAP_PRIVATE}, long{fd}, 4096L);
    ASSERT_GT(page, 0);
    // The mapping starts at the file's second page, so the text is at its very beginning. Had the
    // sixth argument been lost as 0, there would be zeros here. The file ends after this page, so
    // the mapping's second page must not be touched.
    EXPECT_EQ(std::memcmp(reinterpret_cast<char*>(page), "page", 4), 0);
    munmap(reinterpret_cast<void*>(page), 8192);
    // The generic call, too, turns the kernel's negated number into -1 and an error number.
    EXPECT_EQ(libc_test_syscall(SYS_close, -1L), -1);
    EXPECT_EQ(libc::errorNumber(), EBADF);
    close(fd);
}

}  // namespace
