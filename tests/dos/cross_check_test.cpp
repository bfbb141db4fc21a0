// The DOS program in DOSBox and the Linux viewer, each started as
// `doc SWITCH < KEYS > OUT` with the same key bytes (the Linux one headless
// where it would draw into video memory alone), write the same bytes to
// standard output and the same text copy, and end with the same return code:
// 0, or 1 after "DOS Write Error.".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/dos_program.hpp"
#include "app/plain_text.hpp"
#include "platform/dos/viewer_binary.hpp"
#include "tests/dos/byte_difference.hpp"
#include "tests/dos/dos_documents.hpp"
#include "tests/dos/dosbox.hpp"
#include "tests/dos/native_run.hpp"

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
    bool printerFails = false;  // run through NOPRN.COM: handle 4 closed, a write to it fails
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
        {"printFails", " /s", ALT_H + "y", "DOS Write Error.", Doc::sample, true},
    };
    return table;
}

const Bytes& nativeImage(Doc doc) {
    return doc == Doc::sample ? dosdocs::sampleImage() : dosdocs::largestImage();
}

const char* programName(Doc doc) { return doc == Doc::sample ? "DOC.EXE" : "FULL.EXE"; }

std::string describeDifference(const Bytes& dos, const Bytes& linux) {
    const std::size_t at = bytediff::firstDifference(dos, linux);
    return "DOS " + std::to_string(dos.size()) + " bytes, Linux " + std::to_string(linux.size()) +
           " bytes, first difference at " + std::to_string(at) + "\n  DOS:   " + bytediff::hexAround(dos, at) +
           "\n  Linux: " + bytediff::hexAround(linux, at);
}

// NOPRN.COM: closes handle 4, the standard printer, then runs DOC.EXE /s and
// returns its return code (AH=4Ah, 3Eh, 4B00h, 4Dh, 4Ch).
//     mov sp,200h / mov ax,4A00h / mov bx,20h / int 21h     keep 512 bytes
//     mov ax,3E00h / mov bx,4 / int 21h                      close handle 4
//     mov [blk+4],cs / mov [blk+8],cs / mov [blk+12],cs
//     mov dx,name / mov bx,blk / mov ax,4B00h / int 21h      run DOC.EXE
//     mov ax,4D00h / int 21h / mov ah,4Ch / int 21h          its return code, ours
//     name db "DOC.EXE",0 / tail db 3," /s",0Dh
//     blk dw 0,tail,0,5Ch,0,6Ch,0
const Bytes NO_PRINTER_PROGRAM = {
    0xBC, 0x00, 0x02, 0xB8, 0x00, 0x4A, 0xBB, 0x20, 0x00, 0xCD, 0x21, 0xB8, 0x00, 0x3E, 0xBB, 0x04,
    0x00, 0xCD, 0x21, 0x8C, 0x0E, 0x44, 0x01, 0x8C, 0x0E, 0x48, 0x01, 0x8C, 0x0E, 0x4C, 0x01, 0xBA,
    0x33, 0x01, 0xBB, 0x40, 0x01, 0xB8, 0x00, 0x4B, 0xCD, 0x21, 0xB8, 0x00, 0x4D, 0xCD, 0x21, 0xB4,
    0x4C, 0xCD, 0x21, 0x44, 0x4F, 0x43, 0x2E, 0x45, 0x58, 0x45, 0x00, 0x03, 0x20, 0x2F, 0x73, 0x0D,
    0x00, 0x00, 0x3B, 0x01, 0x00, 0x00, 0x5C, 0x00, 0x00, 0x00, 0x6C, 0x00, 0x00, 0x00};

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
            ASSERT_TRUE(program.ok()) << program.error();
            drive->write(programName(doc), program.value());
        }
        // A program that returns 1 shows that the batch sees a return code.
        drive->write("RC1.COM", {0xB8, 0x01, 0x4C, 0xCD, 0x21});
        drive->write("NOPRN.COM", NO_PRINTER_PROGRAM);
        std::vector<std::string> batch = {"RC1.COM"};
        noteReturnCode(batch, "RC1");
        for (std::size_t i = 0; i < cases().size(); ++i) {
            const std::string n = std::to_string(i);
            drive->write("K" + n + ".KEY", Bytes(cases()[i].keys.begin(), cases()[i].keys.end()));
            const std::string program = cases()[i].printerFails ? "NOPRN.COM" : programName(cases()[i].doc) + std::string(cases()[i].tail);
            batch.push_back(program + " < K" + n + ".KEY > O" + n + ".OUT");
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

    const nativerun::Outcome linux = nativerun::run(nativeImage(c.doc), c.tail, c.keys, c.printerFails);
    // A failed print and a refused switch return 1; all else 0.
    const int returnCode = c.printerFails || std::string(c.name) == "badSwitch" ? 1 : 0;
    EXPECT_EQ(linux.status, returnCode);

    ASSERT_TRUE(drive->exists("O" + n + ".OUT")) << "the DOS program wrote no output";
    const Bytes dosOut = drive->read("O" + n + ".OUT");
    EXPECT_NE(std::search(dosOut.begin(), dosOut.end(), c.mustHold.begin(), c.mustHold.end()), dosOut.end())
        << "no \"" << c.mustHold << "\" in the output";
    EXPECT_EQ(dosOut, linux.stdoutBytes) << describeDifference(dosOut, linux.stdoutBytes);
    EXPECT_EQ(drive->exists("R" + n + ".ERR"), returnCode == 1) << "return code not " << returnCode;
    EXPECT_TRUE(drive->exists("RC1.ERR")) << "the batch does not see return codes";

    // The same copy in the form of each: the DOS program's bytes, and on
    // Linux each of its lines as `selfdoc text` writes them.
    const auto copy = linux.files.find("README.TXT");
    ASSERT_EQ(drive->exists("C" + n + ".TXT"), copy != linux.files.end());
    if (copy != linux.files.end()) {
        const Bytes dosCopy = drive->read("C" + n + ".TXT");
        const Bytes& image = nativeImage(c.doc);
        EXPECT_EQ(dosCopy, app::plainTextCopy(image, layout::NATIVE_RECORDS_OFFSET));
        const std::string readable = app::readableText(image, layout::NATIVE_RECORDS_OFFSET);
        EXPECT_EQ(std::string(copy->second.begin(), copy->second.end()), readable);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, DosBoxRun, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
