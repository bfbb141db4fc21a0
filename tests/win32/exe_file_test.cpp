// The file of both programs: the DOS program of --dos in front, unchanged
// for DOS; a PE console program that e_lfanew points to, at most 64 KB,
// linking only what every Windows has; the tool reads it as any document.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exe_document.hpp"

namespace {

using exetest::ExeDocument;
using exetest::readFile;

std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

std::size_t dosLoadSize(const std::string& b) {
    const std::size_t pages = static_cast<std::uint8_t>(b[4]) | static_cast<std::uint8_t>(b[5]) << 8;
    const std::size_t last = static_cast<std::uint8_t>(b[2]) | static_cast<std::uint8_t>(b[3]) << 8;
    return pages * 512 - (last == 0 ? 0 : 512 - last);
}

TEST_F(ExeDocument, StartsWithTheDosProgramAndPointsToAPeBehindIt) {
    ASSERT_EQ(tool("build doc.txt -o DOC2.EXE --dos"), 0);
    const std::string exe = readFile(dir_ + "/DOC.EXE");
    std::string dos = readFile(dir_ + "/DOC2.EXE");
    ASSERT_GT(exe.size(), dos.size());
    // The DOS program's bytes, but for e_lfanew in the reserved words of its header.
    const std::uint32_t peHeader = le32(exe, 0x3C);
    EXPECT_EQ(le32(dos, 0x3C), 0u);
    dos.replace(0x3C, 4, exe.substr(0x3C, 4));
    EXPECT_EQ(exe.substr(0, dos.size()), dos);
    EXPECT_EQ(dosLoadSize(exe), dos.size());  // DOS loads no more than its program
    ASSERT_GE(peHeader, dos.size());
    EXPECT_EQ(exe.substr(peHeader, 4), std::string("PE\0\0", 4));
    // The Windows half: everything behind the DOS program but the trailer.
    const std::size_t windowsHalf = exe.size() - dos.size() - 16;
    EXPECT_LE(windowsHalf, 64u * 1024);
    RecordProperty("windows_half_bytes", static_cast<int>(windowsHalf));
    // One copy of the image: the trailer places it in the DOS half.
    EXPECT_EQ(exe.substr(exe.size() - 16, 8), "SELFDOC1");
    EXPECT_EQ(le32(exe, exe.size() - 4), 0x40u);
    EXPECT_EQ(le32(exe, exe.size() - 8), dos.size() - 0x40);
}

TEST_F(ExeDocument, LinksOnlyWhatEveryWindowsHas) {
    const std::string exe = readFile(dir_ + "/DOC.EXE");
    std::string upper = exe;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    EXPECT_NE(upper.find("KERNEL32.DLL"), std::string::npos);
    for (const char* other : {"USER32.DLL", "GDI32.DLL", "UCRTBASE.DLL", "LIBSTDC++", "LIBGCC", "LIBWINPTHREAD"})
        EXPECT_EQ(upper.find(other), std::string::npos) << other;
}

TEST_F(ExeDocument, TheToolReadsItAsAnyDocument) {
    std::string exeText, textText, info, json, page;
    ASSERT_EQ(tool("text DOC.EXE", &exeText), 0);
    ASSERT_EQ(tool("build doc.txt -o doc"), 0);
    ASSERT_EQ(tool("text doc", &textText), 0);
    EXPECT_EQ(exeText, textText);
    ASSERT_EQ(tool("info DOC.EXE", &info), 0);
    EXPECT_NE(info.find("DOS and Windows"), std::string::npos) << info;
    ASSERT_EQ(tool("run DOC.EXE PgDn", &json), 0);
    EXPECT_NE(json.find("Line 23 of the text"), std::string::npos);
    ASSERT_EQ(tool("html DOC.EXE -o doc.html", &page), 0) << page;
}

TEST_F(ExeDocument, WarnsAboutANameWindowsDoesNotRun) {
    std::string out;
    ASSERT_EQ(tool("build doc.txt -o manual --exe", &out), 0);
    EXPECT_NE(out.find("warning: manual: DOS and Windows run this program only when it is named .EXE"), std::string::npos)
        << out;
    ASSERT_EQ(tool("build doc.txt -o MANUAL.exe --exe", &out), 0);
    EXPECT_EQ(out.find("warning"), std::string::npos) << out;
}

}  // namespace
