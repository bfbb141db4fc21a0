// A file of both programs whose image was damaged after the tool wrote it:
// the Windows viewer under Wine refuses it before it starts, in one line
// that names the same fault as the tool, and ends with 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "core/document/image_layout.hpp"
#include "exe_document.hpp"

namespace {

using exetest::env;
using exetest::readFile;
using support::shellQuote;

// The image inside the file, found as the viewer finds it: through the trailer.
struct ExeImage {
    // A reference: what the setters change is the caller's string, which the test then writes out.
    // It must stay the first member, as the two below are initialised by reading through it.
    std::string& file;
    std::size_t offset;
    std::size_t length;

    // The last eight bytes of the file are the image's length and then its offset, each four bytes
    // with the lowest first.
    explicit ExeImage(std::string& bytes)
        : file(bytes), offset(u32(bytes.size() - 4)), length(u32(bytes.size() - 8)) {}
    // Counts from the start of the file, unlike the accessors below, which count from the start of
    // the image. The cast to an unsigned byte keeps a char of 80h or more from spreading its sign:
    // 00 02 01 00 gives 10200h.
    std::uint32_t u32(std::size_t at) const {
        const auto b = [&](std::size_t i) { return std::uint32_t{static_cast<std::uint8_t>(file[at + i])}; };
        return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    }
    std::uint8_t& at(std::size_t i) { return reinterpret_cast<std::uint8_t&>(file[offset + i]); }
    std::size_t u16(std::size_t i) { return at(i) | at(i + 1) << 8; }
    void setU16(std::size_t i, std::size_t value) {
        at(i) = static_cast<std::uint8_t>(value & 0xFF);
        at(i + 1) = static_cast<std::uint8_t>(value >> 8);
    }
    std::size_t records() { return u16(layout::OWN_RECORDS_OFFSET_FIELD); }
};

struct Damage {
    const char* name;
    // Damages the image and gives the fault's line the check must find.
    std::function<std::string(ExeImage&)> damage;
};

// Each entry expects an undamaged image and returns only the words that viewer and tool share; the
// test adds what each puts around them.
const Damage DAMAGES[] = {
    {"records outside the image", [](ExeImage& image) {
         image.setU16(layout::OWN_RECORDS_OFFSET_FIELD, 0xFFFF);
         return "the image is " + std::to_string(image.length) +
                " bytes long and ends before its records start at image offset 0FFFFh";
     }},
    {"a record wider than 128", [](ExeImage& image) {
         // A record's first byte is its length. Every byte after it becomes a tab, worth 8
         // columns, so the first record needs 17 bytes or more to break the limit: 17 give 136, 16
         // just 128.
         const std::size_t length = image.at(image.records());
         for (std::size_t i = 1; i <= length; ++i) image.at(image.records() + i) = 0x09;
         return "record 1 expands to " + std::to_string(length * 8) + " bytes; the limit is 128";
     }},
    {"a line count beyond the records", [](ExeImage& image) {
         // Read before it is changed, since the message needs both numbers: with 40 records the
         // header says 41 and the image ends after 40.
         const std::size_t lines = image.u16(layout::LINE_COUNT_OFFSET);
         image.setU16(layout::LINE_COUNT_OFFSET, lines + 1);
         return "the line count is " + std::to_string(lines + 1) + " but the image ends after " +
                std::to_string(lines) + " records";
     }},
    {"a copy name without its 00h", [](ExeImage& image) {
         // Fills the whole field, so that no earlier 00h is left to end the name.
         for (std::size_t i = 0; i < layout::COPY_NAME_SIZE; ++i) image.at(layout::COPY_NAME_OFFSET + i) = 'A';
         return std::string("the copy file name is not ended by 00h within its 11 bytes");
     }},
};

class WineDamaged : public exetest::ExeDocument {
protected:
    void SetUp() override {
        wine_ = env("WINE");
        if (wine_.empty()) GTEST_SKIP() << "Wine is not installed (scripts/setup.sh test installs wine64)";
        ExeDocument::SetUp();
    }
    std::string wine_;
};

TEST_F(WineDamaged, TheViewerRefusesADamagedImageInOneLineAsTheToolDoes) {
    const std::string good = readFile(dir_ + "/DOC.EXE");
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        // A fresh copy for each entry, so that one fault does not hide the next.
        std::string bytes = good;
        ExeImage image(bytes);
        const std::string fault = damage.damage(image);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // Wine opens it.
        std::ofstream(dir_ + "/BAD.EXE", std::ios::binary) << bytes;

        int status = 0;
        // With no input to wait for and standard error in a file of its own, the message can be
        // checked alone.
        support::capture("cd " + shellQuote(dir_) + " && " + shellQuote(wine_) + " ./BAD.EXE 2>err >/dev/null </dev/null",
                         &status);
        EXPECT_EQ(status, 1);
        // Compares the whole of "err", so a second line would fail the test too.
        EXPECT_EQ(readFile(dir_ + "/err"), "This program's document is damaged: " + fault + ".\r\n");
        std::string told;
        EXPECT_EQ(tool("info BAD.EXE", &told), 1);
        EXPECT_NE(told.find("failed: " + fault + "\n"), std::string::npos) << told;
    }
}

}  // namespace
