// `selfdoc build --dos`: the program file it writes reads back with
// `selfdoc text`, it is no Linux executable, and a document too large for the
// segment is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/tool_process.hpp"

namespace {

class DosBuild : public ::testing::Test {
protected:
    // A directory for each test, so a program file left by one cannot satisfy another's check.
    void SetUp() override { dir = tooltest::freshDirectory(); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(DosBuild, TextReadsTheDosFileBack) {
    // The input mixes a two-byte UTF-8 letter, a tab, both kinds of line end, an empty line and a
    // last line without an end. In the text read back, the tab is eight spaces, both line ends are
    // a plain newline, and the last line has gained one.
    tooltest::writeFile(dir + "/in.txt", "Caf\xC3\xA9\tand tab\r\n\nlast line");
    const tooltest::Outcome built = tooltest::runTool({"build", "--format", "raw", "--dos", dir + "/in.txt", "-o", dir + "/DOC.EXE"}, dir);
    ASSERT_EQ(built.status, 0) << built.err;
    // MZ is the signature that opens a DOS .EXE file.
    EXPECT_EQ(tooltest::readFile(dir + "/DOC.EXE").substr(0, 2), "MZ");
    const tooltest::Outcome text = tooltest::runTool({"text", dir + "/DOC.EXE"}, dir);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "Café        and tab\n\nlast line\n");
}

// Linux cannot run a DOS program, and DOS runs nothing but .EXE and .COM.
TEST_F(DosBuild, ProgramFileIsNotExecutableAndItsNameIsChecked) {
    tooltest::writeFile(dir + "/in.txt", "x\n");
    const std::pair<const char*, bool> cases[] = {{"DOC.EXE", false}, {"doc.com", false}, {"doc", true}, {"doc.exe.txt", true}};
    for (const auto& [name, warned] : cases) {
        const std::string out = dir + "/" + name;
        const tooltest::Outcome built = tooltest::runShell(
            "umask 022; " + tooltest::quote(tooltest::selfdocBin()) + " build --dos " + tooltest::quote(dir + "/in.txt") +
                " -o " + tooltest::quote(out),
            dir);
        ASSERT_EQ(built.status, 0) << name << built.err;
        EXPECT_EQ(built.err, warned ? "selfdoc: warning: " + out + ": DOS runs only files named .EXE or .COM\n" : "")
            << name;
        EXPECT_EQ(std::filesystem::status(out).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read | std::filesystem::perms::others_read)
            << name;
    }
    // A device has no name to run by: written to one, a program draws no warning.
    for (const char* kind : {"--dos", "--exe"}) {
        const tooltest::Outcome built =
            tooltest::runTool({"build", kind, dir + "/in.txt", "-o", "/dev/null"}, dir);
        EXPECT_EQ(built.status, 0) << kind << built.err;
        EXPECT_EQ(built.err, "") << kind;
    }
}

TEST_F(DosBuild, TooLargeADocumentIsRefusedWithItsSizeAndTheRoom) {
    std::string text;
    // A record is a length byte and 119 characters, so the records alone take 72000 bytes, more
    // than the 65536 of a segment.
    for (int i = 0; i < 600; ++i) text += std::string(119, 'a') + "\n";  // 600 x 120 record bytes
    tooltest::writeFile(dir + "/big.txt", text);
    const tooltest::Outcome built = tooltest::runTool({"build", "--format", "raw", "--dos", dir + "/big.txt", "-o", dir + "/BIG.EXE"}, dir);
    EXPECT_EQ(built.status, 1);
    EXPECT_NE(built.err.find("too large for a DOS program"), std::string::npos) << built.err;
    EXPECT_NE(built.err.find("72000 bytes"), std::string::npos) << built.err;
    // A refusal must not leave a partial program file behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "/BIG.EXE"));
}

}  // namespace
