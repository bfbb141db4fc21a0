// `make demo` builds the selfdoc program alone: a new user waits for the
// demo, not for every test program.
#include <gtest/gtest.h>

#include "tests/app/tool_process.hpp"

namespace {

TEST(MakeDemo, BuildsOnlyTheSelfdocProgram) {
    const std::string dir = tooltest::freshDirectory();
    // -n: the commands are printed, not run, so no real build directory is touched.
    const auto planned = tooltest::runShell(
        "make -n -C " + tooltest::quote(SELFDOC_SOURCE_DIR) + " demo BUILD=" + tooltest::quote(dir + "/b") + " JOBS=2", dir);
    ASSERT_EQ(planned.status, 0) << planned.err;
    const std::string build = "cmake --build " + dir + "/b";
    const std::size_t at = planned.out.find(build);
    ASSERT_NE(at, std::string::npos) << planned.out;
    const std::string line = planned.out.substr(at, planned.out.find('\n', at) - at);
    EXPECT_EQ(line, build + " --target selfdoc -j 2");
    EXPECT_NE(planned.out.find(dir + "/b/app/selfdoc demo"), std::string::npos) << planned.out;
    std::system(("rm -rf " + tooltest::quote(dir)).c_str());
}

}  // namespace
