/*
 * Runs the whole viewer on small documents with a scripted list of keys and checks the state it
 * leaves behind. The result carries the screen, cursor, exit code, standard output, printer bytes
 * and created files. A run finishes either because the viewer ended or because the keys were used
 * up, and ended tells the two apart. Options choose the display, the command tail, a failing
 * printer and the output directory.
 */
#include "platform/host/script/run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "tests/support/documents.hpp"

namespace {

TEST(RunDocument, EscEndsTheViewerAsAPersonSeesIt) {
    const script::RunResult r = script::runDocument(testdoc::numbered(30), {}, {"Esc"});
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.cursor.row, 24);
    EXPECT_EQ(r.cursor.col, 34);
    EXPECT_TRUE(r.cursor.visible);
    EXPECT_EQ(r.videoSegment, 0xB800);
    EXPECT_EQ(r.border, 0);
    EXPECT_TRUE(r.blink);
    EXPECT_EQ(r.screenRow(0), std::string(80, ' '));
    std::string grey;
    // attrRow gives two hex digits for each cell, so a full row of attribute 07h is 160 characters
    // long.
    for (int i = 0; i < 80; ++i) grey += "07";
    EXPECT_EQ(r.attrRow(24), grey);
    EXPECT_EQ(r.droppedVramWrites, 0);
}

TEST(RunDocument, ScriptUsedUpLeavesTheMachineAsItStands) {
    const script::RunResult r = script::runDocument(testdoc::numbered(30), {}, {"PgDn"});
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_EQ(r.screenRow(0).substr(0, 7), "line 24");
    EXPECT_EQ(r.screenRow(24).substr(0, 9), " ESC:Exit");
    EXPECT_FALSE(r.cursor.visible);
}

TEST(RunDocument, CtrlCIsTheDosBreak) {
    // The key is given as a hex byte here. It ends the run with code 130, where Esc gives 0.
    const script::RunResult r = script::runDocument(testdoc::numbered(30), {}, {"0x03"});
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 130);
}

TEST(RunDocument, EachDisplayKindGivesItsSegment) {
    struct Case {
        // The segment follows monochrome alone: both values of ega give B000h with it and B800h
        // without.
        bool ega, monochrome;
        std::uint16_t segment;
    } cases[] = {{true, false, 0xB800}, {true, true, 0xB000}, {false, false, 0xB800}, {false, true, 0xB000}};
    for (const Case& c : cases) {
        script::RunOptions options;
        options.ega = c.ega;
        options.monochrome = c.monochrome;
        const script::RunResult r = script::runDocument(testdoc::numbered(3), options, {});
        EXPECT_EQ(r.videoSegment, c.segment) << c.ega << c.monochrome;
        EXPECT_EQ(r.screenRow(0).substr(0, 6), "line 0");
        EXPECT_EQ(r.droppedVramWrites, 0);
    }
}

TEST(RunDocument, BadTokenIsRefusedBeforeTheRun) {
    EXPECT_THROW(script::runDocument(testdoc::numbered(3), {}, {"Jump"}), std::invalid_argument);
}

TEST(RunDocument, StandardOutputAndMonochromeDisplay) {
    script::RunOptions options;
    options.tail = " /s";
    options.monochrome = true;
    // No keys are given, as the output appears without any. Each record is followed by CR LF,
    // which makes 7 bytes for the two lines, and the second line is also found on screen row 1.
    const script::RunResult r = script::runDocument(testdoc::image({"ab", "c"}), options, {});
    EXPECT_EQ(r.videoSegment, 0xB000);
    const std::vector<std::uint8_t> expected = {'a', 'b', 0x0D, 0x0A, 'c', 0x0D, 0x0A};
    EXPECT_EQ(r.stdoutBytes, expected);
    EXPECT_EQ(r.screenRow(1).substr(0, 2), "c ");
}

TEST(RunDocument, PrinterCollectsOrFails) {
    const std::vector<std::uint8_t> doc = testdoc::image({"p"});
    const script::RunResult printed = script::runDocument(doc, {}, {"Alt-H", "'y'"});
    EXPECT_EQ(printed.printerBytes, (std::vector<std::uint8_t>{'p', 0x0D, 0x0A}));
    script::RunOptions options;
    options.printerFails = true;
    // The same keys as above, but with a failing printer no byte is collected and the viewer still
    // comes to its end.
    const script::RunResult failed = script::runDocument(doc, options, {"Alt-H", "'y'"});
    EXPECT_TRUE(failed.printerBytes.empty());
    EXPECT_TRUE(failed.ended);
}

TEST(RunDocument, TextCopyGoesIntoTheDirectory) {
    char pattern[] = "/tmp/selfdoc-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    script::RunOptions options;
    options.dir = pattern;
    documentfile::ImageHeader header;
    const script::RunResult r =
        script::runDocument(testdoc::image({"one", "two"}, header), options, {"Alt-F", "'y'"});
    // This has to stop the test on a mismatch, because the next line dereferences begin(), which
    // is undefined for an empty container.
    ASSERT_EQ(r.files.size(), 1u);
    const auto& [name, bytes] = *r.files.begin();
    const std::vector<std::uint8_t> expected = {'o', 'n', 'e', 0x0D, 0x0A, 't', 'w', 'o', 0x0D, 0x0A};
    EXPECT_EQ(bytes, expected);
    // The copy is checked twice, as bytes in the result and as a file on disk. Two words of three
    // letters, each with CR LF, make 10 bytes.
    EXPECT_EQ(std::filesystem::file_size(std::string(pattern) + "/" + name), expected.size());
    std::filesystem::remove_all(pattern);
}

}  // namespace
