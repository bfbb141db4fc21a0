// A signal that ends the viewer, wherever it stands, gives the terminal back
// as it was and leaves no process and no file behind.
#include <signal.h>

#include <thread>

#include "fault_fixture.hpp"

namespace faults {
namespace {

struct Place {
    const char* name;
    std::vector<std::string> switches;
    const char* keys;       // tmux keys that lead there from the first page
    const char* shown;      // what the screen shows once there
    bool printing;          // the answer starts a print of a long document
};

const Place PLACES[] = {
    {"Page", {}, "", "ESC:Exit", false},
    {"FindField", {}, "f", "Find:", false},
    {"PageField", {}, "4", "Page:", false},
    {"PrintQuestion", {}, "M-h", "Printer ready?", false},
    {"CopyQuestion", {}, "M-f", "Do you wish to continue?", false},
    {"HardCopyQuestion", {"/h"}, "", "Printer ready?", false},
    {"Printing", {}, "M-h", "Printer ready?", true},
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

const int SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

class SignalTest : public FaultTest,
                   public ::testing::WithParamInterface<std::tuple<int, Place>> {};

TEST_P(SignalTest, EndsAndGivesTheTerminalBack) {
    const auto& [signal, place] = GetParam();
    const std::string doc = document(place.printing ? 20000 : 60);
    ASSERT_FALSE(doc.empty());
    start(doc, place.switches);
    if (place.switches.empty()) waitForScreen("ESC:Exit");
    if (*place.keys) pane_->sendKeys(place.keys);
    waitForScreen(place.shown);
    if (place.printing) {
        pane_->sendKeys("y");
        ASSERT_TRUE(support::waitUntil([&] { return printJobsBegun() == 1; })) << "no print job began";
        // Let the pipe to the spool fill, so the signal meets the viewer blocked in a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(pane_->running()) << "the print ended before the signal";
    }

    ASSERT_EQ(kill(pane_->pid(), signal), 0);
    expectCleanEnd();
    EXPECT_EQ(pane_->exitStatus(), 128 + signal) << "the shell saw another ending";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Place>>& info) {
    return std::string(sigabbrev_np(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Everywhere, SignalTest,
                         ::testing::Combine(::testing::ValuesIn(SIGNALS), ::testing::ValuesIn(PLACES)),
                         caseName);

}  // namespace
}  // namespace faults
