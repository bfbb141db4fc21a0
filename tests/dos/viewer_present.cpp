// Every test here needs the DOS viewer; a build whose compiler cannot reach
// real mode has none (cmake warns), and the tests then skip.
#include <gtest/gtest.h>

#include "app/dos_program.hpp"

namespace {

class DosViewerPresent : public ::testing::Environment {
public:
    void SetUp() override {
        if (!dosprogram::viewerAvailable())
            GTEST_SKIP() << "this selfdoc carries no DOS viewer: its compiler cannot build for real mode";
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new DosViewerPresent);

}  // namespace
