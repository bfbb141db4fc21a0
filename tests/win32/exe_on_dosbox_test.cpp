// The DOS half of the file of both programs, run by DOS itself: DOSBox runs
// the .EXE as it is and shows what the emulated PC shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/exe_program.hpp"
#include "platform/dosbox/dosbox_machine.hpp"
#include "platform/dosbox/dosbox_process.hpp"
#include "tests/dos/dos_documents.hpp"
#include "tests/dos/dump_comparison.hpp"

namespace {

// The same image and keys go to two machines in turn, and dumpcompare::differences returns an
// empty string when their results agree.
TEST(ExeOnDosBox, RunsTheDosHalfAsTheDosProgram) {
    if (const std::string missing = dosbox::unavailableReason(); !missing.empty()) GTEST_SKIP() << missing;
    if (!dosbox::playerAvailable() || !exeprogram::viewersAvailable()) GTEST_SKIP() << "this selfdoc carries no DOS programs";
    const std::vector<std::uint8_t>& image = dosdocs::sampleImage();
    const dosprogram::ProgramFile exe = exeprogram::programFromNativeImage(image);
    ASSERT_TRUE(exe.ok()) << exe.error();
    const std::vector<std::string> tokens = {"PgDn", "'f'", "'treasure'", "Enter", "F1", "Esc", "Alt-F", "'y'", "Esc"};
    script::RunOptions options;
    options.recordWaits = true;
    // mkdtemp writes the chosen name over the XXXXXX, so these are writable arrays and not
    // pointers to literals.
    char pcDir[] = "/tmp/selfdoc-exe-pc-XXXXXX";
    char dosDir[] = "/tmp/selfdoc-exe-dos-XXXXXX";
    ASSERT_NE(mkdtemp(pcDir), nullptr);
    ASSERT_NE(mkdtemp(dosDir), nullptr);
    // Alt-F and 'y' write a text copy. With a directory for each machine, the second run does not
    // find the first one's copy and meet a name already taken.
    options.dir = pcDir;
    const script::RunResult pc = script::runDocument(image, options, tokens);
    options.dir = dosDir;
    std::vector<script::Arrival> arrivals;
    std::string error;
    // runDocument takes the tokens as text, runCases takes them parsed; both come from the one
    // list, so the keys cannot drift apart.
    ASSERT_TRUE(script::parseTokens(tokens, arrivals, error)) << error;
    const dosbox::Outcome outcome = dosbox::runCases({dosbox::Case{exe.value(), options, arrivals}}).front();
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(dumpcompare::differences(pc, outcome.result), "");
    // Equal dumps alone would not show that the program came to its end.
    EXPECT_TRUE(outcome.result.ended);
    std::filesystem::remove_all(pcDir);
    std::filesystem::remove_all(dosDir);
}

}  // namespace
