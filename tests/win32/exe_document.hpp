#pragma once
// A document built with `selfdoc build --exe` in a folder of its own, and
// the tool's other forms of the same text beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/exe_program.hpp"
#include "tests/support/tmux_pane.hpp"

namespace exetest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

class ExeDocument : public ::testing::Test {
protected:
    void SetUp() override {
        if (!exeprogram::viewersAvailable())
            GTEST_SKIP() << "this selfdoc carries no DOS or no Windows viewer (they need libc6-dev-i386 and mingw-w64)";
        bin_ = env("SELFDOC_BIN");
        ASSERT_FALSE(bin_.empty()) << "SELFDOC_BIN names the selfdoc program";
        char pattern[] = "/tmp/selfdoc-win32-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::ofstream text(dir_ + "/doc.txt");
        text << "The first line of the document.\nA line with a word to find: zebra.\n";
        for (int i = 1; i <= 70; ++i) text << "Line " << i << " of the text, some words to fill it.\n";
        text.close();
        ASSERT_EQ(tool("build doc.txt -o DOC.EXE --exe"), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // `selfdoc ARGS` in the document's folder: its exit status, its output in `out`.
    int tool(const std::string& args, std::string* out = nullptr) {
        int status = 0;
        const std::string output =
            support::capture("cd " + support::shellQuote(dir_) + " && " + support::shellQuote(bin_) + " " + args + " 2>&1", &status);
        if (out != nullptr) *out = output;
        return status;
    }

    std::string bin_;
    std::string dir_;
};

}  // namespace exetest
