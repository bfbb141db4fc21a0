#include "fault_fixture.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace faults {

namespace {

// A print spool that takes its time: 4 KB every 0.1 s, so that printing a long
// document blocks the viewer on a full pipe. It notes each job it begins.
constexpr const char* FAKE_LP = R"(#!/bin/sh
spool=$(dirname "$0")
echo $$ >> "$spool/jobs"
while :; do
  n=$(dd bs=4096 count=1 2>/dev/null | wc -c)
  [ "$n" -eq 0 ] && break
  sleep 0.1
done
)";

}  // namespace

void FaultTest::SetUp() {
    const char* bin = std::getenv("SELFDOC_BIN");
    if (!bin || access(bin, X_OK) != 0) GTEST_SKIP() << "needs the selfdoc command (SELFDOC_BIN)";
    selfdoc_ = bin;
    int status = 0;
    support::capture("tmux -V", &status);
    ASSERT_EQ(status, 0) << "tmux is missing (scripts/setup.sh installs it)";

    char templ[] = "/tmp/selfdoc-fault-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    root_ = templ;
    work_ = root_ / "work";
    spool_ = root_ / "spool";
    fs::create_directories(work_);
    fs::create_directories(spool_);
    std::ofstream(spool_ / "lp") << FAKE_LP;
    fs::permissions(spool_ / "lp", fs::perms::owner_all);
}

void FaultTest::TearDown() {
    // The pane goes first: its destructor ends the tmux server, so the viewer is not left running
    // in a folder that is being removed.
    pane_.reset();
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

std::string FaultTest::document(int lines) {
    fs::path text = root_ / ("doc" + std::to_string(lines) + ".txt");
    fs::path out = root_ / ("doc" + std::to_string(lines));
    {
        std::ofstream file(text);
        for (int i = 0; i < lines; ++i)
            file << "line " << i << " of a document that is long enough to print slowly\n";
    }
    int status = 0;
    std::string output = support::capture(support::shellQuote(selfdoc_) + " build " + support::shellQuote(text.string()) + " -o " +
                                   support::shellQuote(out.string()) + " 2>&1",
                               &status);
    if (status != 0) {
        ADD_FAILURE() << "selfdoc build failed: " << output;
        return "";
    }
    return out.string();
}

void FaultTest::start(const std::string& documentPath, const std::vector<std::string>& switches) {
    std::vector<std::string> argv{documentPath};
    argv.insert(argv.end(), switches.begin(), switches.end());
    pane_ = std::make_unique<support::TmuxPane>(argv, work_, spool_.string());
}

bool FaultTest::screenShows(const std::string& text) const {
    return pane_->screen().find(text) != std::string::npos;
}

void FaultTest::waitForScreen(const std::string& text) const {
    ASSERT_TRUE(support::waitUntil([&] { return screenShows(text); })) << "never shown: " << text
                                                              << "\nscreen:\n" << pane_->screen();
}

// Each start of the fake lp appends one line, its pid. Before the first job the file does not
// exist and the count is 0.
int FaultTest::printJobsBegun() const {
    std::ifstream jobs(spool_ / "jobs");
    int n = 0;
    for (std::string line; std::getline(jobs, line);) ++n;
    return n;
}

void FaultTest::expectCleanEnd(const std::vector<std::string>& allowedFiles,
                               std::chrono::milliseconds timeout) {
    ASSERT_TRUE(support::waitUntil([&] { return pane_->ended(); }, timeout))
        << "the viewer did not end\nscreen:\n" << pane_->screen();
    EXPECT_FALSE(pane_->running());
    EXPECT_EQ(pane_->modes(), pane_->modesBefore());
    EXPECT_EQ(pane_->sttyAfter(), pane_->sttyBefore());
    // A print spool the viewer started may take a moment to read to its end.
    EXPECT_TRUE(support::waitUntil([&] { return pane_->processesInWorkDir().empty(); },
                          std::chrono::seconds(10)))
        << "processes left: " << pane_->processesInWorkDir().size();
    for (const auto& entry : fs::recursive_directory_iterator(work_)) {
        const std::string name = fs::relative(entry.path(), work_).string();
        EXPECT_NE(std::find(allowedFiles.begin(), allowedFiles.end(), name), allowedFiles.end())
            << "file left in the working directory: " << name;
    }
}

}  // namespace faults
