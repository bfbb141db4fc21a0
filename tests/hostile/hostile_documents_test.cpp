// Documents made to hurt: broken images are refused with one clear message,
// odd but valid ones are shown as they are, and none may crash the viewer,
// read outside its image or write a file anywhere but the copy file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "tests/support/documents.hpp"
#include "tests/support/files.hpp"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& path) { return support::readFile(path.string()); }

void spit(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void putLe32(Bytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Our self-displaying form: an executable, the image, and the trailer that
// gives the image's length (`claimed`, the real length unless a test lies).
Bytes selfDisplaying(const Bytes& image, std::int64_t claimed = -1) {
    const std::string executable = "\x7F" "ELF not real";
    Bytes file(executable.size() + image.size());
    std::copy(executable.begin(), executable.end(), file.begin());
    std::copy(image.begin(), image.end(), file.begin() + static_cast<std::ptrdiff_t>(executable.size()));
    for (char c : std::string("SELFDOC1")) file.push_back(static_cast<std::uint8_t>(c));
    putLe32(file, static_cast<std::uint32_t>(claimed < 0 ? image.size() : claimed));
    putLe32(file, 0);
    return file;
}

// Our own DOS program form: the MZ header, then the image with "SD" and the
// records' image offset in the bytes the viewer never reads.
Bytes dosProgram(Bytes image, std::uint16_t recordsOffset) {
    image[0x0D] = 'S';
    image[0x0E] = 'D';
    image[0x0F] = static_cast<std::uint8_t>(recordsOffset);
    image[0x10] = static_cast<std::uint8_t>(recordsOffset >> 8);
    Bytes file(0x40 + image.size(), 0);
    file[0] = 'M';
    file[1] = 'Z';
    file[8] = 4;  // header paragraphs
    std::copy(image.begin(), image.end(), file.begin() + 0x40);
    return file;
}

class HostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("SELFDOC_BIN");
        ASSERT_NE(bin, nullptr) << "SELFDOC_BIN names the selfdoc command";
        selfdoc_ = bin;
        char templ[] = "/tmp/selfdoc-hostile-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        root_ = templ;
        work_ = root_ / "work";
        fs::create_directories(work_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    ToolRun tool(const std::string& arguments) const { return execute(selfdoc_, arguments); }

    // `program` with `arguments` (shell words) in the working directory.
    ToolRun execute(const std::string& program, const std::string& arguments) const {
        const std::string command = "cd '" + work_.string() + "' && '" + program + "' " + arguments +
                                    " >'" + (root_ / "out").string() + "' 2>'" +
                                    (root_ / "err").string() + "' </dev/null";
        const int rc = std::system(command.c_str());
        ToolRun run;
        run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
        run.out = slurp(root_ / "out");
        run.err = slurp(root_ / "err");
        return run;
    }

    fs::path file(const Bytes& bytes, const std::string& name = "doc") const {
        const fs::path path = root_ / name;
        spit(path, bytes);
        return path;
    }

    // Every command refuses the file with exit status 1: the viewer and the
    // text copy with one line on standard error and nothing on standard
    // output; info, which is there to look inside, says what failed. A file
    // of no document form at all is a text to `view`, which shows it.
    void expectRefused(const fs::path& path, bool aText = false) const {
        const std::string quotedPath = " '" + path.string() + "'";
        for (const std::string& command : {std::string("view"), std::string("text"), std::string("run")}) {
            if (aText && command == "view") continue;
            const ToolRun run = tool(command + quotedPath + (command == "run" ? " -- Esc" : ""));
            EXPECT_EQ(run.status, 1) << command << ": " << run.err;
            EXPECT_EQ(run.out, "") << command;
            expectOneLine(run.err, command);
        }
        const ToolRun info = tool("info" + quotedPath);
        EXPECT_EQ(info.status, 1) << info.out << info.err;
        if (info.out.find("failed") == std::string::npos) expectOneLine(info.err, "info");
    }

    static void expectOneLine(const std::string& text, const std::string& command) {
        ASSERT_FALSE(text.empty()) << command << " said nothing";
        EXPECT_EQ(text.find('\n'), text.size() - 1) << command << " said more than one line:\n" << text;
    }

    std::string selfdoc_;
    fs::path root_;
    fs::path work_;
};

Bytes lineCountSetTo(Bytes image, std::uint16_t count) {
    image[3] = static_cast<std::uint8_t>(count);
    image[4] = static_cast<std::uint8_t>(count >> 8);
    return image;
}

TEST_F(HostileTest, BrokenImagesAreRefusedWithOneMessage) {
    const Bytes good = testdoc::numbered(10);
    Bytes longName = good;
    for (int i = 0; i < 11; ++i) longName[0x1F + i] = 'A';  // no 00h within the 11 bytes
    Bytes pastEnd = good;
    pastEnd[pastEnd.size() - 7] = 0xC8;  // the last record, "line 9", claims 200 bytes
    Bytes tooWide = testdoc::image({std::string(16, '\t') + "x"});
    Bytes trailing = good;
    trailing.push_back(0);
    const std::vector<Bytes> cases = {
        lineCountSetTo(good, 11),  // the records end before lineCount of them
        lineCountSetTo(good, 0),
        lineCountSetTo(good, 0xFFFF),
        pastEnd,
        trailing,
        tooWide,  // 129 bytes expanded
        longName,
        Bytes(good.begin(), good.begin() + 0x20),  // ends inside the header
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        expectRefused(file(selfDisplaying(cases[n])));
        expectRefused(file(dosProgram(cases[n], 0x2A)));
    }
}

TEST_F(HostileTest, DamagedDocumentRunAsAProgramRefusesToShow) {
    std::ofstream(root_ / "text") << "one\ntwo\n";
    const fs::path doc = root_ / "manual";
    ASSERT_EQ(tool("build '" + (root_ / "text").string() + "' -o '" + doc.string() + "'").status, 0);
    std::string bytes = slurp(doc);
    const std::size_t imageLength = static_cast<std::uint8_t>(bytes[bytes.size() - 8]);
    bytes[bytes.size() - 16 - imageLength + 3] = 3;  // a third line that is not there
    std::ofstream(doc, std::ios::binary | std::ios::trunc) << bytes;
    const ToolRun run = execute(doc.string(), "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    expectOneLine(run.err, "the document");
}

TEST_F(HostileTest, FilesThatPointOutsideThemselvesAreRefused) {
    const Bytes image = testdoc::numbered(3);
    const std::int64_t pastStart = static_cast<std::int64_t>(selfDisplaying(image).size()) - 16 + 1;
    for (std::int64_t claimed : {pastStart, std::int64_t{0xFFFFFFFF}, std::int64_t{0x7FFFFFFF}}) {
        SCOPED_TRACE(claimed);
        expectRefused(file(selfDisplaying(image, claimed)));
    }
    Bytes damaged = selfDisplaying(image);
    damaged.back() = 1;  // the trailer's last four bytes must be 0
    expectRefused(file(damaged));
    // The records' offset of a DOS program beyond its image, or inside the header.
    expectRefused(file(dosProgram(image, static_cast<std::uint16_t>(image.size() + 1))));
    expectRefused(file(dosProgram(image, 0xFFFF)));
    expectRefused(file(dosProgram(image, 0x10)));
    expectRefused(file({}), true);
    expectRefused(file({'M', 'Z'}));
    expectRefused(file({'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't', '\n'}), true);
}

// Toggle codes the header should not hold: a tab is tested first, and among
// equal codes only the earliest pair switches.
TEST_F(HostileTest, ToggleCodesEqualToATabOrToEachOther) {
    documentfile::ImageHeader header;
    header.toggleCode[0] = 0x09;
    header.toggleCode[1] = 0xE0;
    header.toggleCode[2] = 0xE0;
    const Bytes image = testdoc::image({"a\tb\xE0" "c\xE0" "d"}, header);
    const script::RunResult run = script::runDocument(image, {}, {});
    const std::string expected = "a" + std::string(8, ' ') + "bcd";
    const std::uint8_t attrs[] = {0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1F, 0x1B};
    for (int col = 0; col < 12; ++col) {
        EXPECT_EQ(run.charAt(0, col), expected[col]) << col;
        EXPECT_EQ(run.attrAt(0, col), attrs[col]) << col;
    }
    const std::string document = file(selfDisplaying(image)).string();
    const ToolRun copy = tool("text --copy '" + document + "'");
    EXPECT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(copy.out, "a" + std::string(8, ' ') + "b\xE0" "c\xE0" "d\r\n");
    EXPECT_EQ(tool("text '" + document + "'").out, expected + "\n");
}

// Every record expands to exactly 128 bytes: letters, tabs, or half of each.
std::vector<std::string> recordsAtTheLimit(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) {
        const char letter = static_cast<char>('A' + i % 26);
        if (i % 3 == 0) lines.push_back(std::string(128, letter));
        if (i % 3 == 1) lines.push_back(std::string(16, '\t'));
        if (i % 3 == 2) lines.push_back(std::string(8, '\t') + std::string(64, letter));
    }
    return lines;
}

std::string expanded(const std::string& line) {
    std::string out;
    for (char c : line) out += c == '\t' ? std::string(8, ' ') : std::string(1, c);
    return out;
}

TEST_F(HostileTest, EveryRecordAtTheExpansionLimit) {
    const std::vector<std::string> lines = recordsAtTheLimit(30);
    const Bytes image = testdoc::image(lines);
    std::string copy;
    for (const std::string& line : lines) copy += expanded(line) + "\r\n";

    script::RunOptions options;
    options.dir = work_.string();
    const script::RunResult run = script::runDocument(image, options, {"Alt-F", "'y'", "Alt-H", "'y'"});
    // Each record runs 48 cells onto the next row, which the next record covers.
    for (int row = 0; row < 24; ++row)
        EXPECT_EQ(run.screenRow(row), expanded(lines[row]).substr(0, 80)) << row;
    EXPECT_EQ(run.droppedVramWrites, 0);
    ASSERT_EQ(run.files.count("README.TXT"), 1u);
    EXPECT_EQ(std::string(run.files.at("README.TXT").begin(), run.files.at("README.TXT").end()), copy);
    EXPECT_EQ(std::string(run.printerBytes.begin(), run.printerBytes.end()), copy);

    for (const char* tail : {" /s", " /p", " /c"}) {
        options.tail = tail;
        const script::RunResult other = script::runDocument(image, options, {"PgDn", "End", "Esc"});
        EXPECT_TRUE(other.ended) << tail;
        EXPECT_EQ(other.exitCode, 0) << tail;
        EXPECT_EQ(other.droppedVramWrites, 0) << tail;
    }
    const ToolRun text = tool("text --copy '" + file(selfDisplaying(image)).string() + "'");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, copy);
}

TEST_F(HostileTest, DocumentOf65535Lines) {
    const Bytes image = testdoc::numbered(65535);
    struct Step {
        std::vector<std::string> tokens;
        int topLine;
    };
    const Step steps[] = {
        {{"End"}, 65511},
        {{"End", "PgDn"}, 65511},
        {{"End", "Down", "Down"}, 65512},
        {{"End", "PgUp"}, 65487},
        {{"End", "Home"}, 0},
        {{"'0'", "'999'"}, 5520},  // only the low 8 bits of page - 1 count
        {{"'f'", "'line 40000'", "Enter"}, 40000 / 24 * 24},
        {{"End", "'f'", "'line 30'", "Enter"}, 24},  // found after the wrap to the start
    };
    for (const Step& step : steps) {
        const script::RunResult run = script::runDocument(image, {}, step.tokens);
        const std::string top = "line " + std::to_string(step.topLine);
        EXPECT_EQ(run.screenRow(0).substr(0, top.size() + 1), top + " ") << step.tokens.back();
    }
    const fs::path path = file(selfDisplaying(image));
    const ToolRun info = tool("info '" + path.string() + "'");
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("65535"), std::string::npos) << info.out;
    const ToolRun run = tool("run '" + path.string() + "' -- End");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("line 65534"), std::string::npos);
}

// The copy file's name as the header gives it, whatever it holds: a file is
// written in the working directory under a plain name or not at all. (A key
// after the answer: a copy that cannot be made is reported until a key.)
TEST_F(HostileTest, CopyFileNamesWithAPathWriteNothingElsewhere) {
    fs::create_directories(work_ / "SUB");
    const std::string outside = "/tmp/QZ.TX";
    for (const std::string& name : {std::string("../EVIL.TX"), outside, std::string("SUB/X.TXT"),
                                    std::string("C:X.TXT"), std::string(".."), std::string("."),
                                    std::string(""), std::string("A\\B.TXT")}) {
        SCOPED_TRACE(name);
        documentfile::ImageHeader header;
        header.cloneFileName = name;
        const Bytes image = testdoc::numbered(3, header);
        script::RunOptions options;
        options.dir = work_.string();
        const script::RunResult run = script::runDocument(image, options, {"Alt-F", "'y'", "Space", "Esc"});
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 1);  // no copy made
        const ToolRun cli = tool("run '" + file(selfDisplaying(image)).string() + "' --dir '" +
                                 work_.string() + "' -- Alt-F \"'y'\" Space Esc");
        EXPECT_TRUE(cli.status == 0 || (cli.status == 1 && cli.out.empty())) << cli.status << cli.err;

        EXPECT_FALSE(fs::exists(root_ / "EVIL.TX"));
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_TRUE(fs::is_empty(work_ / "SUB"));
        for (const auto& entry : fs::directory_iterator(work_))
            EXPECT_EQ(entry.path().filename(), "SUB") << "written: " << entry.path();
    }
}

TEST_F(HostileTest, CopyFileNameThatIsASymbolicLink) {
    std::ofstream(root_ / "precious") << "keep";
    const Bytes image = testdoc::numbered(3);
    script::RunOptions options;
    options.dir = work_.string();
    for (const fs::path& target : {root_ / "precious", root_ / "made-through-link"}) {
        SCOPED_TRACE(target);
        fs::remove(work_ / "README.TXT");
        fs::create_symlink(target, work_ / "README.TXT");
        const script::RunResult run = script::runDocument(image, options, {"Alt-F", "'y'", "Space", "Esc"});
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(fs::is_symlink(work_ / "README.TXT"));
        EXPECT_EQ(slurp(root_ / "precious"), "keep");
        EXPECT_FALSE(fs::exists(root_ / "made-through-link"));
    }
}

}  // namespace
