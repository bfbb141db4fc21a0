// Documents and key scripts drawn from a seed, run on the emulated PC and on
// the DOS program in DOSBox: every field of the dump and the screen at every
// wait agree. SELFDOC_DOSBOX_CASES sets how many (a few dozen by default),
// SELFDOC_DOSBOX_SEED the seed; a failing case names both, its options and
// its tokens, so that `selfdoc run` on either machine shows it again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/dos/both_machines.hpp"
#include "tests/dos/drawn_scripts.hpp"
#include "tests/support/documents.hpp"

namespace {

using namespace drawnscripts;

TEST(RandomDifferential, BothMachinesAgreeOnDrawnDocumentsAndScripts) {
    const std::string missing = dosbox::unavailableReason();
    if (!missing.empty()) GTEST_SKIP() << missing;
    if (!dosbox::playerAvailable()) GTEST_SKIP() << "this selfdoc carries no key player";
    const std::uint64_t seed = environmentNumber("SELFDOC_DOSBOX_SEED", DEFAULT_SEED);
    const unsigned cases = static_cast<unsigned>(environmentNumber("SELFDOC_DOSBOX_CASES", DEFAULT_CASES));
    Draw d(seed);
    std::vector<bothmachines::Script> scripts;
    for (unsigned i = 0; i < cases; ++i) scripts.push_back(drawScript(d, i));
    const std::vector<bothmachines::Runs> runs = bothmachines::run(scripts);
    unsigned ended = 0;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        EXPECT_EQ(bothmachines::differences(scripts[i], runs[i]), "") << "seed " << seed << ", " << scripts[i].name;
        ended += runs[i].pc.ended ? 1 : 0;
    }
    // The draw reaches both kinds of run: ended, and stopped with the script used up.
    if (cases >= DEFAULT_CASES) {
        EXPECT_GT(ended, 0u);
        EXPECT_LT(ended, cases);
    }
}

}  // namespace
