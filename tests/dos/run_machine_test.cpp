// `selfdoc run --machine dosbox`: the same dump as the emulated PC's, the
// text copy in --dir, and one line with exit status 2 where DOSBox is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/dosbox/dosbox_process.hpp"
#include "tests/app/tool_process.hpp"
#include "tests/support/documents.hpp"

namespace {

// Gives each test a directory of its own with a freshly built document and one folder per machine.
// The folders are apart because both machines write README.TXT, and the second would otherwise
// find the name taken.
class RunMachine : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tooltest::freshDirectory();
        std::filesystem::create_directory(dir + "/pc");
        std::filesystem::create_directory(dir + "/dosbox");
        // The accented letters and the leading tab are there for the text copy, where they come
        // out differently from the source: as code page 437 or UTF-8, and as eight blanks.
        tooltest::writeFile(dir + "/doc.txt", "first line\nA \xC3\xA9t\xC3\xA9 treasure\n\tlast line\n");
        const tooltest::Outcome built = tooltest::runTool({"build", dir + "/doc.txt", "-o", dir + "/doc"}, dir);
        // A failed assertion here keeps the test body from running, so the tests can rely on the
        // document being there.
        ASSERT_EQ(built.status, 0) << built.err;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Searches for the word, then has Alt-F and "y" write the text copy into the folder `sub`.
    // Both machines get the same keys, which makes their dumps comparable.
    tooltest::Outcome run(const std::string& machine, const std::string& sub) {
        return tooltest::runTool({"run", dir + "/doc", "--machine", machine, "--dir", dir + "/" + sub, "'f'",
                                  "'treasure'", "Enter", "Alt-F", "'y'"},
                                 dir);
    }
    std::string dir;
};

TEST_F(RunMachine, DosBoxPrintsTheDumpOfTheEmulatedPc) {
    const std::string missing = dosbox::unavailableReason();
    if (!missing.empty()) GTEST_SKIP() << missing;
    const tooltest::Outcome pc = run("pc", "pc");
    const tooltest::Outcome dos = run("dosbox", "dosbox");
    ASSERT_EQ(pc.status, 0) << pc.err;
    ASSERT_EQ(dos.status, 0) << dos.err;
    EXPECT_NE(pc.out.find("treasure"), std::string::npos) << pc.out;
    // The same dump but for the copy's form: the DOS program's bytes in
    // DOSBox, on the emulated PC the text as a document on Linux writes it.
    const auto withoutFiles = [](const std::string& dump) { return dump.substr(0, dump.find("  \"files\": ")); };
    // Only what stands before the "files" key is compared; a field moved behind it in the dump
    // would drop out of this check without a failure.
    EXPECT_EQ(withoutFiles(dos.out), withoutFiles(pc.out));
    EXPECT_NE(dos.out.find("\"files_form\": \"cp437\""), std::string::npos) << dos.out;
    EXPECT_NE(pc.out.find("\"files_form\": \"utf-8\""), std::string::npos) << pc.out;
    // The DOS copy ends its lines with CR LF and holds the accented letter as 82h, its place in
    // code page 437; the copy below has LF and UTF-8. The tab is eight blanks in both.
    EXPECT_EQ(tooltest::readFile(dir + "/dosbox/README.TXT"), "first line\r\nA \x82t\x82 treasure\r\n        last line\r\n");
    EXPECT_EQ(tooltest::readFile(dir + "/pc/README.TXT"), "first line\nA \xC3\xA9t\xC3\xA9 treasure\n        last line\n");
}

// In DOSBox as on the emulated PC, a name the folder holds is taken: the
// copy goes to README.1, the row says so, and the file there is kept.
TEST_F(RunMachine, BothMachinesFindTheNamesTheFolderHolds) {
    const std::string missing = dosbox::unavailableReason();
    if (!missing.empty()) GTEST_SKIP() << missing;
    std::vector<std::string> screens;
    for (const char* machine : {"pc", "dosbox"}) {
        SCOPED_TRACE(machine);
        // Has to be there before the run, so that the viewer meets a name already in use.
        tooltest::writeFile(dir + "/" + machine + "/README.TXT", "mine");
        const tooltest::Outcome outcome = run(machine, machine);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.out.find("Copied to README.1: README.TXT is there."), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find("\"README.1\": "), std::string::npos) << outcome.out;
        // The dump lists what the run wrote, so the file that was there before must not appear in
        // it.
        EXPECT_EQ(outcome.out.find("\"README.TXT\": "), std::string::npos) << outcome.out;
        EXPECT_EQ(tooltest::readFile(dir + "/" + machine + "/README.TXT"), "mine");
        EXPECT_NE(tooltest::readFile(dir + "/" + machine + "/README.1").find("treasure"), std::string::npos);
        // Cut before the standard output, so the comparison after the loop covers the fields ahead
        // of it.
        screens.push_back(outcome.out.substr(0, outcome.out.find("  \"stdout\": ")));
    }
    // Both entries exist here, because a failed ASSERT in the loop leaves the test at once.
    EXPECT_EQ(screens[0], screens[1]);
}

// The assignment in front of the command holds for that command alone and makes the tool report
// DOSBox as missing even where it is installed, so this test needs no skip.
TEST_F(RunMachine, WithoutDosBoxOneLineAndStatus2) {
    const tooltest::Outcome outcome = tooltest::runShell(
        "DOSBOX= " + tooltest::quote(tooltest::selfdocBin()) + " run " + tooltest::quote(dir + "/doc") +
            " --machine dosbox PgDn",
        dir);
    EXPECT_EQ(outcome.status, 2);
    // Nothing on standard output, so a caller reading the dump does not mistake the message for
    // one.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "selfdoc run: DOSBox is not installed (apt-get install dosbox)\n");
}

// What the DOS machine cannot take is refused before DOSBox starts.
TEST_F(RunMachine, WhatDoesNotFitTheDosMachineIsRefusedInOneLine) {
    // The refusals below are expected with status 1, whereas a missing DOSBox ends with status 2.
    if (!dosbox::unavailableReason().empty()) GTEST_SKIP() << dosbox::unavailableReason();
    std::string big;
    // 600 lines of 120 bytes are 72000, more than the 65536 of one segment.
    for (int i = 0; i < 600; ++i) big += std::string(119, 'a') + "\n";
    tooltest::writeFile(dir + "/big.txt", big);
    // The build itself must succeed: the size is a limit of the DOS machine, not of documents in
    // general.
    ASSERT_EQ(tooltest::runTool({"build", dir + "/big.txt", "-o", dir + "/big"}, dir).status, 0);
    // Each case breaks one limit only: a large document with a plain key, then a small document
    // with too many key bytes at once.
    const struct {
        std::string document;
        std::string token;
        std::string message;
    } cases[] = {
        {dir + "/big", "PgDn", "too large for a DOS program"},
        {dir + "/doc", "'" + std::string(1100, 'x') + "'", "an arrival of 1100 key bytes is too many"},
    };
    for (const auto& c : cases) {
        const tooltest::Outcome outcome = tooltest::runTool({"run", c.document, "--machine", "dosbox", c.token}, dir);
        EXPECT_EQ(outcome.status, 1) << c.message;
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        // Counting the line ends makes sure that the refusal is a single line with nothing printed
        // after it.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

// Runs without DOSBox too, as the name is turned down as a usage error with status 2, unlike the
// status 1 of a document or token that does not fit.
TEST_F(RunMachine, AnUnknownMachineIsAUsageError) {
    const tooltest::Outcome outcome = tooltest::runTool({"run", dir + "/doc", "--machine", "vax"}, dir);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("--machine is pc, dosbox or wine, not \"vax\""), std::string::npos) << outcome.err;
}

}  // namespace
