// The viewer program that documents carry: small, loading at most libc,
// refusing a damaged document with one line; and documents of both
// kinds, with this viewer or with the whole selfdoc of earlier versions in
// front, open with the tool.
#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "app/document_file.hpp"
#include "tests/app/tool_process.hpp"
#include "tests/support/documents.hpp"
#include "viewer_program/viewer_binary.hpp"
#include "tests/support/run_dump.hpp"

namespace {

using tooltest::quote;
using tooltest::readFile;
using tooltest::runShell;
using tooltest::runTool;
using tooltest::writeFile;

std::string viewerBytes() {
    return std::string(reinterpret_cast<const char*>(viewerprogram::binary), viewerprogram::binarySize);
}

std::string asString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// An executable file of the program, the image and its trailer.
std::string writeDocument(const std::string& dir, const std::string& name, const std::string& program,
                          const std::vector<std::uint8_t>& image) {
    const std::string path = dir + "/" + name;
    writeFile(path, program + asString(image) + asString(documentfile::trailerFor(image.size())));
    ::chmod(path.c_str(), 0755);
    return path;
}

// The libraries the file at `path` asks the dynamic loader for.
std::set<std::string> neededLibraries(const std::string& path, const std::string& dir) {
    const tooltest::Outcome dynamic = runShell("readelf -d " + quote(path), dir);
    std::set<std::string> needed;
    std::istringstream lines(dynamic.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t open = line.find("Shared library: [");
        if (open != std::string::npos) needed.insert(line.substr(open + 17, line.find(']', open) - open - 17));
    }
    return needed;
}

// The program started with no terminal (its own session), the keys in the
// file `keys` on its standard input: what it writes, as a redirected run.
tooltest::Outcome runWithKeys(const std::string& commandLine, const std::string& keys, const std::string& dir) {
    return runShell("(setsid -w " + commandLine + " <" + quote(keys) + ")", dir);
}

#if SELFDOC_VIEWER_MUSL
// The word a started document keeps its stack canary in (%fs:0x28), read
// once it waits for its first key, its start done: the keys come from a pipe
// that stays open. None where this process may not trace its child.
std::optional<std::uint64_t> stackCanaryOf(const std::string& path, const std::string& dir) {
    int keys[2];
    if (pipe(keys) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        const int out = open((dir + "/shown").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(keys[0], 0) < 0 || dup2(out, 1) < 0 || setsid() < 0) _exit(126);
        close(keys[1]);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
        execl(path.c_str(), path.c_str(), "/s", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(keys[0]);
    int status = 0;
    waitpid(child, &status, 0);  // stopped at its exec
    if (WIFEXITED(status) && WEXITSTATUS(status) == 125) {
        close(keys[1]);
        return std::nullopt;
    }
    ptrace(PTRACE_CONT, child, nullptr, nullptr);
    // In poll (7) or read (0) of its keys.
    for (int tries = 0; tries < 500; ++tries) {
        const std::string call = readFile("/proc/" + std::to_string(child) + "/syscall");
        if (call.rfind("7 ", 0) == 0 || call.rfind("0 ", 0) == 0) break;
        usleep(10000);
    }
    kill(child, SIGSTOP);
    waitpid(child, &status, 0);
    user_regs_struct registers{};
    std::uint64_t canary = 0;
    if (WIFSTOPPED(status) && ptrace(PTRACE_GETREGS, child, nullptr, &registers) == 0) {
        errno = 0;
        const long word = ptrace(PTRACE_PEEKDATA, child, registers.fs_base + 0x28, nullptr);
        if (errno == 0) canary = static_cast<std::uint64_t>(word);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(keys[1]);
    return canary;
}
#endif

class ViewerProgram : public testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { runShell("rm -rf " + quote(dir), "/tmp"); }
};

TEST_F(ViewerProgram, IsSmallAndLoadsAtMostLibc) {
    const std::string path = writeDocument(dir, "viewer", viewerBytes(), {});
    const std::set<std::string> needed = neededLibraries(path, dir);
    if (needed.count("libasan.so.8") != 0 || needed.count("libubsan.so.1") != 0)
        GTEST_SKIP() << "the sanitizers' build carries their runtime";
    EXPECT_LE(viewerprogram::binarySize, 128u * 1024);
#if SELFDOC_VIEWER_MUSL
    // Linked statically, it needs no dynamic loader and no library.
    EXPECT_EQ(needed, std::set<std::string>{});
    Elf64_Ehdr header;
    std::memcpy(&header, viewerprogram::binary, sizeof header);
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, viewerprogram::binary + header.e_phoff + i * sizeof segment, sizeof segment);
        EXPECT_NE(segment.p_type, static_cast<Elf64_Word>(PT_INTERP)) << "it asks for a dynamic loader";
    }
#else
    EXPECT_EQ(needed, (std::set<std::string>{"libc.so.6"}));
#endif
}

// The file is only what the loader reads: the section headers and the
// sections no segment holds are cut off behind the last segment.
TEST_F(ViewerProgram, EndsWithItsLastSegment) {
    if (neededLibraries(writeDocument(dir, "viewer", viewerBytes(), {}), dir).count("libasan.so.8") != 0)
        GTEST_SKIP() << "the sanitizers' build carries their runtime";
    const std::uint8_t* file = viewerprogram::binary;
    Elf64_Ehdr header;
    std::memcpy(&header, file, sizeof header);
    EXPECT_EQ(header.e_shnum, 0) << "section headers";
    std::uint64_t end = 0;
    [[maybe_unused]] std::uint64_t writableEnd = 0, relroEnd = 0;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, file + header.e_phoff + i * sizeof segment, sizeof segment);
        end = std::max<std::uint64_t>(end, segment.p_offset + segment.p_filesz);
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_W) != 0)
            writableEnd = segment.p_offset + segment.p_filesz;
        if (segment.p_type == PT_GNU_RELRO) relroEnd = segment.p_offset + segment.p_filesz;
    }
    EXPECT_EQ(end, viewerprogram::binarySize);
#if !SELFDOC_VIEWER_MUSL
    // With glibc's start files it has no initialised writable data (musl's
    // has its streams'), so the data made read-only at start ends the file.
    EXPECT_EQ(writableEnd, relroEnd) << "initialised writable data after the read-only-at-start data";
#endif
}

#if SELFDOC_VIEWER_MUSL
// Built with a stack protector: its functions with arrays check a canary,
// which its C library's start sets from the kernel's random bytes for every run.
TEST_F(ViewerProgram, ChecksAStackCanaryThatEachRunSets) {
    // mov %fs:0x28 to a register, or sub or xor of it from one.
    const std::regex canaryRead("\\x64[\\x48\\x4c][\\x8b\\x2b\\x33][\\x04\\x0c\\x14\\x1c\\x24\\x2c\\x34\\x3c]\\x25\\x28\\x00\\x00\\x00");
    const std::string code = viewerBytes();
    const auto reads = std::distance(std::sregex_iterator(code.begin(), code.end(), canaryRead), std::sregex_iterator());
    // musl's and the C++ library's code has about 50 of them; the viewer's own
    // adds some 150.
    EXPECT_GE(reads, 100) << "reads of the canary";
    const std::string path = writeDocument(dir, "doc", viewerBytes(), testdoc::numbered(30));
    const std::optional<std::uint64_t> first = stackCanaryOf(path, dir), second = stackCanaryOf(path, dir);
    if (!first || !second) GTEST_SKIP() << "this process may not trace its child";
    EXPECT_NE(*first, 0u);
    EXPECT_NE(*first, *second);
}
#endif

TEST_F(ViewerProgram, ABuiltDocumentIsTheViewerTheImageAndTheTrailer) {
    writeFile(dir + "/in.txt", "one line\n");
    ASSERT_EQ(runTool({"build", dir + "/in.txt", "-o", dir + "/doc"}, dir).status, 0);
    const std::string document = readFile(dir + "/doc");
    const std::string image = asString(testdoc::image({"one line"}));
    EXPECT_EQ(document, viewerBytes() + image + asString(documentfile::trailerFor(image.size())));
}

// A document that cannot be shown says why in one line and ends with 1,
// before it touches the terminal.
TEST_F(ViewerProgram, ADamagedDocumentIsRefusedWithOneLine) {
    std::vector<std::uint8_t> shortCount = testdoc::numbered(3);
    shortCount[layout::LINE_COUNT_OFFSET] = 5;
    // Long enough to be checked through reads of the file rather than its mapping.
    std::vector<std::uint8_t> longOver = testdoc::numbered(60000);
    longOver[layout::LINE_COUNT_OFFSET] = 60001 & 0xFF;
    longOver[layout::LINE_COUNT_OFFSET + 1] = 60001 >> 8;
    const struct {
        const char* name;
        std::string file;
        std::string said;
    } cases[] = {
        {"bare", viewerBytes(), "bare: this program carries no document: no selfdoc trailer at its end\n"},
        // The program's name is its file's, and any byte may be in that.
        {"bare\x1B]2;HACK\a", viewerBytes(),
         "bare\\x1B]2;HACK\\x07: this program carries no document: no selfdoc trailer at its end\n"},
        {"counted", viewerBytes() + asString(shortCount) + asString(documentfile::trailerFor(shortCount.size())),
         "counted: the line count is 5 but the image ends after 3 records\n"},
        {"long", viewerBytes() + asString(longOver) + asString(documentfile::trailerFor(longOver.size())),
         "long: the line count is 60001 but the image ends after 60000 records\n"},
        {"overlong", viewerBytes() + asString(documentfile::trailerFor(1u << 30)),
         "overlong: the selfdoc trailer gives an image of 1073741824 bytes, more than the " +
             std::to_string(viewerprogram::binarySize) + " bytes in front of it\n"},
    };
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name;
        writeFile(path, c.file);
        ::chmod(path.c_str(), 0755);
        const tooltest::Outcome ran = runShell("setsid -w " + quote(path), dir);
        EXPECT_EQ(ran.status, 1) << c.name;
        EXPECT_EQ(ran.err, c.said);
        EXPECT_EQ(ran.out, "") << c.name;
    }
}

// Refused its own file by the system, it says why in the words that the
// selfdoc tool and the system's own programs use.
TEST_F(ViewerProgram, TellsTheSystemsRefusalInItsUsualWords) {
    if (!SELFDOC_VIEWER_MUSL) GTEST_SKIP() << "the viewer has the system's own texts";
    const std::string path = writeDocument(dir, "long", viewerBytes(), testdoc::numbered(65535));
    const struct {
        std::string limit;
        std::string said;
    } cases[] = {
        {"ulimit -n 3", std::string("cannot open this program's own file: ") + std::strerror(EMFILE)},
        // Room for the program, not for a mapping of its whole file as well.
        {"ulimit -v " + std::to_string(readFile(path).size() / 1024),
         std::string("cannot map this program's own file: ") + std::strerror(ENOMEM)},
    };
    for (const auto& c : cases) {
        const tooltest::Outcome ran = runShell("(" + c.limit + "; exec " + quote(path) + " /s)", dir);
        EXPECT_EQ(ran.status, 1) << c.limit;
        EXPECT_EQ(ran.err, "long: " + c.said + "\n");
    }
}

// Linked statically, it runs with nothing of the system around it: no
// environment, and no files but its own.
TEST_F(ViewerProgram, RunsWithNothingOfTheSystem) {
    const std::string path = writeDocument(dir, "doc", viewerBytes(), testdoc::numbered(300));
    if (!SELFDOC_VIEWER_MUSL) GTEST_SKIP() << "it loads the system's libc";
    writeFile(dir + "/keys", std::string("\0\x4f\0\x49", 4));
    const tooltest::Outcome byPath = runWithKeys(quote(path) + " /s", dir + "/keys", dir);
    ASSERT_EQ(byPath.status, 0) << byPath.err;
    ASSERT_NE(byPath.out.find("line 277\r\n"), std::string::npos) << byPath.out;  // End, then PgUp
    const tooltest::Outcome bare = runWithKeys("env -i " + quote(path) + " /s", dir + "/keys", dir);
    EXPECT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(bare.out, byPath.out);
    if (geteuid() != 0) GTEST_SKIP() << "an empty root needs chroot, which needs root";
    const std::string root = dir + "/root";
    ASSERT_EQ(runShell("mkdir " + quote(root) + " && cp " + quote(path) + " " + quote(root + "/doc"), dir).status, 0);
    const tooltest::Outcome alone = runWithKeys("env -i \"$(command -v chroot)\" " + quote(root) + " /doc /s", dir + "/keys", dir);
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.out, byPath.out);
}

// The document with its standard streams redirected: the keys from a file,
// handle 1 to a file, as the headless run of the same keys has them. The
// long document pages through the table its check filled and lets its pages go.
TEST_F(ViewerProgram, RedirectedStreamsCarryWhatTheHeadlessRunShows) {
    const std::string path = writeDocument(dir, "long", viewerBytes(), testdoc::numbered(65535));
    writeFile(dir + "/keys", std::string("\0\x4f\0\x49\0\x48", 6) + "999\r" + "f" + "line 40000\r" + "r");
    const tooltest::Outcome shown = runWithKeys(quote(path) + " /s", dir + "/keys", dir);
    const tooltest::Outcome headless =
        runTool({"run", path, "--tail", " /s", "--", "End", "PgUp", "Up", "'999'", "Enter", "'f'", "'line 40000'",
                 "Enter", "'r'", "Esc"},
                dir);
    ASSERT_EQ(headless.status, 0) << headless.err;
    const std::string expected = support::dumpBytes(support::parsedDump(headless.out), "stdout");
    EXPECT_EQ(shown.status, 0) << shown.err;
    for (const char* far : {"line 65534\r\n", "line 2352\r\n", "line 40000\r\n"})
        EXPECT_NE(expected.find(far), std::string::npos) << far;  // End, page 99, the find
    EXPECT_EQ(shown.out, expected);
}

// Started from a descriptor of its file, or as a script's interpreter, the
// path the program was started by does not name it: it still finds its own
// file, and shows what it shows when started by its path.
TEST_F(ViewerProgram, StartedFromADescriptorOfItsFileItStillFindsItsDocument) {
    const std::string path = writeDocument(dir, "doc", viewerBytes(), testdoc::numbered(300));
    writeFile(dir + "/keys", std::string("\0\x4f\0\x49", 4));
    const tooltest::Outcome byPath = runWithKeys(quote(path) + " /s", dir + "/keys", dir);
    ASSERT_EQ(byPath.status, 0) << byPath.err;
    ASSERT_NE(byPath.out.find("line 277\r\n"), std::string::npos) << byPath.out;  // End, then PgUp

    const std::string shown = dir + "/shown";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int program = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const int keys = open((dir + "/keys").c_str(), O_RDONLY);
        const int out = open(shown.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (program < 0 || keys < 0 || out < 0 || dup2(keys, 0) < 0 || dup2(out, 1) < 0 || setsid() < 0) _exit(126);
        char* const argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("/s"), nullptr};
        fexecve(program, argv, environ);
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(shown), byPath.out);

    // As a script's interpreter, its start path names the script, which is
    // not the program.
    writeFile(dir + "/script", "#!" + path + " /s\n");
    ::chmod((dir + "/script").c_str(), 0755);
    const tooltest::Outcome asInterpreter = runWithKeys(quote(dir + "/script"), dir + "/keys", dir);
    EXPECT_EQ(asInterpreter.status, 0) << asInterpreter.err;
    EXPECT_EQ(asInterpreter.out, byPath.out);
}

// Documents made by earlier versions carry the whole selfdoc program in front
// of the image; the tool reads both kinds alike.
TEST_F(ViewerProgram, DocumentsOfBothKindsOpenWithTheTool) {
    const std::vector<std::uint8_t> image = testdoc::image({"first line", "second\tline"});
    const std::string tool = readFile(tooltest::selfdocBin());
    std::vector<std::string> texts;
    for (const std::string& path : {writeDocument(dir, "new", viewerBytes(), image), writeDocument(dir, "old", tool, image)}) {
        const tooltest::Outcome text = runTool({"text", path}, dir);
        EXPECT_EQ(text.status, 0) << path << text.err;
        EXPECT_EQ(text.out.rfind("first line", 0), 0u) << path << text.out;
        texts.push_back(text.out);
        const tooltest::Outcome info = runTool({"info", path}, dir);
        EXPECT_EQ(info.status, 0) << path << info.err;
        EXPECT_NE(info.out.find("checks          passed"), std::string::npos) << path << info.out;
        const tooltest::Outcome run = runTool({"run", path, "End"}, dir);
        EXPECT_EQ(run.status, 0) << path << run.err;
        EXPECT_NE(run.out.find("\"second        line"), std::string::npos) << path << run.out;
    }
    EXPECT_EQ(texts[0], texts[1]);
}

}  // namespace
