#pragma once
// What every fault test needs: the selfdoc command, documents built with it,
// a fake print spool, an empty working directory for the viewer, and the check
// that a run left the terminal, the processes and the files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/tmux_pane.hpp"

namespace faults {

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document of `lines` numbered lines of about 60 characters, built by
    // `selfdoc build` into the fixture's folder (not the working directory).
    std::string document(int lines);
    // Starts the document as a program in a pane, with `switches` as its arguments.
    void start(const std::string& documentPath, const std::vector<std::string>& switches = {});
    bool screenShows(const std::string& text) const;
    void waitForScreen(const std::string& text) const;
    // How many print jobs the fake lp has begun.
    int printJobsBegun() const;

    // The run is over and left nothing behind: the program ended within
    // `timeout`, the terminal has its modes and termios from before, no process
    // is left in the working directory and no file but those of `allowedFiles` is in it.
    void expectCleanEnd(const std::vector<std::string>& allowedFiles = {},
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

    std::filesystem::path root_;     // everything of one test
    std::filesystem::path work_;     // the viewer's working directory
    std::filesystem::path spool_;    // the fake lp and what it notes
    std::unique_ptr<support::TmuxPane> pane_;
    std::string selfdoc_;
};

}  // namespace faults
