// The same key scripts on the emulated PC and on the DOS program in DOSBox:
// every field of the dump agrees, and so does the screen at every wait for
// input: pages drawn into video memory and through standard output, the
// colour runs, the highlight of a match, the help box, the prompts, the
// cursor, the monochrome and CGA paths, the mouse and the printer bytes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/dos_program.hpp"
#include "tests/dos/both_machines.hpp"
#include "tests/dos/dos_documents.hpp"
#include "tests/dos/suite_scripts.hpp"
#include "tests/support/documents.hpp"

namespace {

using bothmachines::Script;
using suitescripts::vgaScripts;

// Every script of a colour display once more on DOSBox's EGA: its BIOS
// answers the EGA information call, and its mode port at 3D8h is none.
const std::vector<Script>& scripts() {
    static const std::vector<Script> all = [] {
        std::vector<Script> both = vgaScripts();
        for (const Script& s : vgaScripts()) {
            if (s.options.monochrome || !s.options.ega) continue;
            Script onEga = s;
            onEga.name += "OnEga";
            onEga.onEga = true;
            both.push_back(onEga);
        }
        return both;
    }();
    return all;
}

struct Named {
    std::size_t index;
};

void PrintTo(const Named& n, std::ostream* os) { *os << scripts()[n.index].name; }

std::vector<Named> named() {
    std::vector<Named> all;
    for (std::size_t i = 0; i < scripts().size(); ++i) all.push_back(Named{i});
    return all;
}

class Machines : public ::testing::TestWithParam<Named> {
protected:
    static void SetUpTestSuite() {
        skipReason = dosbox::unavailableReason();
        if (skipReason.empty() && !dosbox::playerAvailable()) skipReason = "this selfdoc carries no key player";
        if (skipReason.empty()) runs = new std::vector<bothmachines::Runs>(bothmachines::run(scripts()));
    }
    static void TearDownTestSuite() {
        delete runs;
        runs = nullptr;
    }
    void SetUp() override {
        if (!skipReason.empty()) GTEST_SKIP() << skipReason;
    }

    static std::string skipReason;
    static std::vector<bothmachines::Runs>* runs;
};

std::string Machines::skipReason;
std::vector<bothmachines::Runs>* Machines::runs = nullptr;

TEST_P(Machines, AgreeOnEveryFieldAtEveryWait) {
    const std::size_t i = GetParam().index;
    ASSERT_NE(runs, nullptr);
    const bothmachines::Runs& both = (*runs)[i];
    EXPECT_EQ(bothmachines::differences(scripts()[i], both), "");
    // The case did what it is for: it waited at least once, or it ended.
    EXPECT_TRUE(both.pc.ended || !both.pc.waits.empty());
}

INSTANTIATE_TEST_SUITE_P(Scripts, Machines, ::testing::ValuesIn(named()),
                         [](const ::testing::TestParamInfo<Named>& info) { return scripts()[info.param.index].name; });

}  // namespace
