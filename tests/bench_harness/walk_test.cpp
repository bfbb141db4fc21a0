#include "bench/terminal/walk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bench {
namespace {

// A program that shows `name` at start and answers every key with `answer`,
// until a q.
Program answering(const std::string& name, const std::string& answer) {
    const std::string script = "stty raw -echo; printf '" + name +
                               "'; while k=$(dd bs=16 count=1 2>/dev/null); do case $k in *q*) exit 0;; esac; "
                               "printf '" + answer + "'; done";
    return {name, {"/bin/sh", "-c", script}, "q", "", {}};
}

}  // namespace

// Walked together, each program's frames are its own: the figures of each
// walk are those of its own answers, every key answered.
TEST(WalkTogether, EachProgramGetsEveryKeyAndItsOwnFrames) {
    SessionOptions base;
    base.quiet = millis(20);
    const std::vector<Program> programs = {answering("one", "ab"), answering("two", "cdef"),
                                           answering("three", "g")};
    WalkPlan plan;
    plan.pageDowns = 3;
    plan.ups = 2;
    plan.downs = 1;
    const std::vector<WalkResult> walked = walkTogether(programs, plan, base);
    ASSERT_EQ(walked.size(), programs.size());
    const double answerBytes[] = {2, 4, 1};
    for (std::size_t p = 0; p < walked.size(); ++p) {
        const WalkResult& w = walked[p];
        SCOPED_TRACE(programs[p].name);
        EXPECT_TRUE(w.endedCleanly);
        EXPECT_EQ(w.silentKeys, 0);
        EXPECT_EQ(w.firstBytes, static_cast<double>(programs[p].name.size()));
        EXPECT_EQ(w.keys.at("PgDn").bytes, std::vector<double>(3, answerBytes[p]));
        EXPECT_EQ(w.keys.at("Up").bytes, std::vector<double>(2, answerBytes[p]));
        EXPECT_EQ(w.keys.at("Down").bytes, std::vector<double>(1, answerBytes[p]));
        EXPECT_EQ(w.keys.at("PgDn").latencyMs.size(), 3u);
        EXPECT_EQ(w.lastScreen[0].substr(0, programs[p].name.size()), programs[p].name);
    }
}

}  // namespace bench
