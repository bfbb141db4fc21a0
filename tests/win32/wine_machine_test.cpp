// The suite's key scripts and scripts drawn from a seed, on the emulated PC
// and on the Windows console viewer under Wine (selfdoc run --machine wine):
// every field of the dump and the screen at every wait agree, as the console
// can show them. SELFDOC_WINE_CASES sets how many drawn cases (two dozen by
// default), SELFDOC_WINE_SEED the seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "codec/pc_keys.hpp"
#include "documentfile/image_rules.hpp"
#include "platform/wine/wine_machine.hpp"
#include "tests/dos/drawn_scripts.hpp"
#include "tests/dos/dump_comparison.hpp"
#include "tests/dos/suite_scripts.hpp"
#include "tests/win32/console_view.hpp"

namespace {

namespace fs = std::filesystem;

constexpr unsigned DEFAULT_WINE_CASES = 24;
constexpr std::uint64_t DEFAULT_WINE_SEED = 30;

std::string freshDirectory() {
    std::string pattern = (fs::temp_directory_path() / "selfdoc-wine-test-XXXXXX").string();
    return mkdtemp(pattern.data()) == nullptr ? std::string() : pattern;
}

// The console has colours only: a script of another display runs in colour
// on both machines.
script::RunOptions inColour(script::RunOptions options) {
    options.monochrome = false;
    options.ega = true;
    return options;
}

// Whether a person can type the extended key 00h `scan` at a Windows
// console: a grey key or F1-F12 with or without Shift, Ctrl or Alt, or Alt
// with a character. (The PC takes any byte the script names.)
bool typeable(unsigned scan) {
    for (int k = 0; k <= static_cast<int>(pckeys::NamedKey::F12); ++k)
        for (const pckeys::Modifiers mods : {pckeys::Modifiers{}, pckeys::Modifiers{true, false, false},
                                             pckeys::Modifiers{false, true, false}, pckeys::Modifiers{false, false, true}})
            if (pckeys::scanCode(static_cast<pckeys::NamedKey>(k), mods) == scan) return true;
    for (int c = 0x21; c < 0x7F; ++c)
        if (pckeys::altScanCode(static_cast<std::uint8_t>(c)) == scan) return true;
    return false;
}

// A script whose every token a person could give the console.
bool consoleCanPlay(const bothmachines::Script& s) {
    for (const std::string& token : s.tokens) {
        const std::size_t at = token.find("ext:0x");
        if (at != std::string::npos && !typeable(std::stoul(token.substr(at + 6, 2), nullptr, 16))) return false;
    }
    return true;
}

// An image the Windows viewer shows: it refuses one that breaks the image's
// rules (the suite's empty document has no line), which the emulated PC runs.
bool viewerShows(const bothmachines::Script& s) {
    return documentfile::checkImageRules(s.image.data(), s.image.size(), layout::NATIVE_RECORDS_OFFSET).sound();
}

// Empty when both machines agree; what differs otherwise.
std::string runBoth(const bothmachines::Script& s) {
    script::RunOptions options = inColour(s.options);
    options.recordWaits = true;
    options.copyForm = dosfiles::CopyForm::readable;
    options.dir = freshDirectory();
    const script::RunResult pc = script::runDocument(s.image, options, s.tokens);
    fs::remove_all(options.dir);
    std::vector<script::Arrival> arrivals;
    std::string error;
    if (!script::parseTokens(s.tokens, arrivals, error)) return "bad tokens: " + error;
    options.copyForm = dosfiles::CopyForm::dos;
    options.dir = freshDirectory();
    wine::Outcome outcome = std::move(wine::runCases({wine::Case{s.image, options, arrivals}}).front());
    fs::remove_all(options.dir);
    if (!outcome.ok) return "Wine: " + outcome.error;
    return dumpcompare::differences(consoleview::asTheConsoleShows(pc), outcome.result);
}

class WineMachine : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = wine::unavailableReason(); !missing.empty()) GTEST_SKIP() << missing;
    }
};

TEST_F(WineMachine, AgreesWithThePcOnTheSuitesScripts) {
    for (const bothmachines::Script& s : suitescripts::vgaScripts())
        if (viewerShows(s)) {
            EXPECT_EQ(runBoth(s), "") << s.name;
        }
}

TEST_F(WineMachine, AgreesWithThePcOnDrawnDocumentsAndScripts) {
    const std::uint64_t seed = drawnscripts::environmentNumber("SELFDOC_WINE_SEED", DEFAULT_WINE_SEED);
    const unsigned cases = static_cast<unsigned>(drawnscripts::environmentNumber("SELFDOC_WINE_CASES", DEFAULT_WINE_CASES));
    drawnscripts::Draw d(seed);
    unsigned played = 0;
    for (unsigned i = 0; i < cases; ++i) {
        const bothmachines::Script s = drawnscripts::drawScript(d, i);
        if (!consoleCanPlay(s) || !viewerShows(s)) continue;
        ++played;
        EXPECT_EQ(runBoth(s), "") << "seed " << seed << ", " << s.name << " in colour";
    }
    EXPECT_GT(played, cases / 2);
}

}  // namespace
