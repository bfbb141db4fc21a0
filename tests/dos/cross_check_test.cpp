// The DOS program in DOSBox and the Linux viewer, each started as
// `doc SWITCH < KEYS > OUT` with the same key bytes, write the same bytes to
// standard output and the same text copy, and end with return code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/dos_program.hpp"
#include "platform/dos/viewer_binary.hpp"
#include "tests/dos/dosbox.hpp"
#include "tests/dos/native_run.hpp"
#include "tests/support/documents.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string ext(std::uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }
const std::string PGDN = ext(0x51), PGUP = ext(0x49), UP = ext(0x48), DOWN = ext(0x50);
const std::string HOME = ext(0x47), END = ext(0x4F), F1 = ext(0x3B), F2 = ext(0x3C), F3 = ext(0x3D);
const std::string ALT_F = ext(0x21), ALT_H = ext(0x23), ESC = "\x1B";

enum class Doc { sample, largest };

struct Case {
    const char* name;
    const char* tail;      // as typed after the program name
    std::string keys;      // the bytes of the key file
    std::string mustHold;  // standard output shows that the case did what it is for
    Doc doc = Doc::sample;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"paging", " /s", PGDN + PGDN + PGDN + PGUP + END + HOME + DOWN + DOWN + UP + ESC, "line 69 "},
        {"pageJump", " /s", "2\r" + std::string("9\r") + "1\b3\r" + ESC, "line 48 "},
        {"findRepeatBell", " /s", "ftreasure\r" + std::string("rr") + "fmissing\r" + ESC, "\x07"},
        {"sections", " /s", F2 + F3 + F2 + ESC, "Vendor section"},
        {"pause", " /p", "   ", "line 69 "},
        {"badSwitch", " /x", "", "Unknown Parameter."},
        {"help", " /s", F1 + "x" + ESC + ESC, "Repeat Find"},
        {"copy", " /s", ALT_F + "y" + ESC, "Clone"},
        {"print", " /s", ALT_H + "y" + ESC, "Printer ready"},
        {"hardCopy", " /h", "y", "Printer ready"},
        {"retraceWait", " /c", PGDN + ALT_F + "y" + ESC, "Clone"},
        {"copyDirectVideo", "", ALT_F + "y" + PGDN + ESC, "Clone"},
        {"endOfKeysIsEsc", " /s", PGDN + DOWN, "line 48 "},
        {"largestDocument", " /s", END + UP + ALT_F + "y" + "fL100 \r" + ESC, "L100 ", Doc::largest},
    };
    return table;
}

std::vector<std::string> documentLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 70; ++i) lines.push_back("line " + std::to_string(i) + " of the document");
    lines[3] = "\tTabs\tand \xE0yellow\xE0, \xE1white\xE1 and \xE2red\xE2 runs";
    lines[12] = "A TREASURE lies here";
    lines[30] = std::string(20, 'x') + "\t\t" + std::string(70, 'y');
    lines[40] = std::string(1, '\0') + " Registration: the second treasure";
    lines[55] = "\xFF Vendor section";
    lines[60] = "Box \xC9\xCD\xBB and a form feed \x0C";
    lines[61] = "";
    return lines;
}

// Lines that fill the segment to its last byte: the records end where the
// viewer's uninitialised data begins.
std::vector<std::string> largestLines() {
    const std::size_t room = dosprogram::imageLimit() - dosviewer::binarySize;
    std::vector<std::string> lines;
    for (std::size_t used = 0; used < room;) {
        std::string line = "L" + std::to_string(lines.size()) + " ";
        const std::size_t length = std::min<std::size_t>(128, room - used - 1);
        line.resize(length, static_cast<char>('a' + lines.size() % 26));
        lines.push_back(line);
        used += 1 + length;
    }
    return lines;
}

const Bytes& nativeImage(Doc doc) {
    static const Bytes sample = testdoc::image(documentLines());
    static const Bytes largest = testdoc::image(largestLines());
    return doc == Doc::sample ? sample : largest;
}

const char* programName(Doc doc) { return doc == Doc::sample ? "DOC.EXE" : "FULL.EXE"; }

std::string describeDifference(const Bytes& dos, const Bytes& linux) {
    std::size_t at = 0;
    while (at < dos.size() && at < linux.size() && dos[at] == linux[at]) ++at;
    auto around = [at](const Bytes& b) {
        std::string s;
        for (std::size_t i = at < 8 ? 0 : at - 8; i < b.size() && i < at + 16; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X ", b[i]);
            s += hex;
        }
        return s;
    };
    return "DOS " + std::to_string(dos.size()) + " bytes, Linux " + std::to_string(linux.size()) +
           " bytes, first difference at " + std::to_string(at) + "\n  DOS:   " + around(dos) +
           "\n  Linux: " + around(linux);
}

// A file NAME.ERR when the last program returned 1 or more. (The shell
// opens a line's redirection before it runs the line, so the echo stands alone.)
void noteReturnCode(std::vector<std::string>& batch, const std::string& name) {
    batch.push_back("if errorlevel 1 goto " + name + "fail");
    batch.push_back("goto " + name + "next");
    batch.push_back(":" + name + "fail");
    batch.push_back("echo 1 > " + name + ".ERR");
    batch.push_back(":" + name + "next");
}

class DosBoxRun : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        skipReason = new std::string(dosbox::unavailableReason());
        if (!skipReason->empty()) return;
        drive = new dosbox::Drive();
        for (Doc doc : {Doc::sample, Doc::largest}) {
            const dosprogram::ProgramFile program = dosprogram::programFromNativeImage(nativeImage(doc));
            ASSERT_TRUE(program.ok) << program.error;
            drive->write(programName(doc), program.bytes);
        }
        // A program that returns 1 shows that the batch sees a return code.
        drive->write("RC1.COM", {0xB8, 0x01, 0x4C, 0xCD, 0x21});
        std::vector<std::string> batch = {"RC1.COM"};
        noteReturnCode(batch, "RC1");
        for (std::size_t i = 0; i < cases().size(); ++i) {
            const std::string n = std::to_string(i);
            drive->write("K" + n + ".KEY", Bytes(cases()[i].keys.begin(), cases()[i].keys.end()));
            batch.push_back(programName(cases()[i].doc) + std::string(cases()[i].tail) + " < K" + n + ".KEY > O" + n + ".OUT");
            noteReturnCode(batch, "R" + n);
            batch.push_back("if exist README.TXT ren README.TXT C" + n + ".TXT");
        }
        std::string error;
        ASSERT_TRUE(drive->run(batch, error)) << error;
    }

    static void TearDownTestSuite() {
        delete drive;
        drive = nullptr;
        delete skipReason;
        skipReason = nullptr;
    }

    void SetUp() override {
        if (skipReason != nullptr && !skipReason->empty()) GTEST_SKIP() << *skipReason;
        ASSERT_NE(drive, nullptr);
        ASSERT_NE(std::getenv("SELFDOC_BIN"), nullptr) << "SELFDOC_BIN names the selfdoc program";
    }

    static std::string* skipReason;
    static dosbox::Drive* drive;
};

std::string* DosBoxRun::skipReason = nullptr;
dosbox::Drive* DosBoxRun::drive = nullptr;

TEST_P(DosBoxRun, SameOutputAsTheLinuxViewer) {
    const Case& c = GetParam();
    std::size_t index = 0;
    while (std::string(cases()[index].name) != c.name) ++index;
    const std::string n = std::to_string(index);

    const nativerun::Outcome linux = nativerun::run(nativeImage(c.doc), c.tail, c.keys);
    EXPECT_EQ(linux.status, 0);

    ASSERT_TRUE(drive->exists("O" + n + ".OUT")) << "the DOS program wrote no output";
    const Bytes dosOut = drive->read("O" + n + ".OUT");
    EXPECT_NE(std::search(dosOut.begin(), dosOut.end(), c.mustHold.begin(), c.mustHold.end()), dosOut.end())
        << "no \"" << c.mustHold << "\" in the output";
    EXPECT_EQ(dosOut, linux.stdoutBytes) << describeDifference(dosOut, linux.stdoutBytes);
    EXPECT_FALSE(drive->exists("R" + n + ".ERR")) << "return code not 0";
    EXPECT_TRUE(drive->exists("RC1.ERR")) << "the batch does not see return codes";

    const auto copy = linux.files.find("README.TXT");
    ASSERT_EQ(drive->exists("C" + n + ".TXT"), copy != linux.files.end());
    if (copy != linux.files.end()) {
        const Bytes dosCopy = drive->read("C" + n + ".TXT");
        EXPECT_EQ(dosCopy, copy->second) << describeDifference(dosCopy, copy->second);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, DosBoxRun, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
