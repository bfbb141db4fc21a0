// Every case of tests/screens/cases/: the viewer run with the case's key
// script shows the whole screen the case holds, cell for cell, attribute for
// attribute, and its cursor. A failure prints what was shown in the case's
// own form. SELFDOC_WRITE_CASES=1 writes what was shown into the case files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/screens/screen_case.hpp"
#include "tests/support/files.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path CASES = fs::path(SELFDOC_SOURCE_DIR) / "tests/screens/cases";

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(CASES))
        if (entry.path().extension() == ".screen") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ScreenCases : public testing::TestWithParam<std::string> {};

TEST_P(ScreenCases, ShowTheirScreen) {
    const fs::path file = CASES / (GetParam() + ".screen");
    const std::string text = support::readFile(file.string());
    const screencase::ScreenCase c = screencase::readCase(text);
    const script::RunResult r = script::runDocument(c.image, c.options, c.keys);
    const std::string shown = screencase::shownAs(c, r);
    if (std::getenv("SELFDOC_WRITE_CASES") != nullptr) {
        const std::size_t screen = text.find("\nscreen:\n");
        support::writeFile(file.string(), (screen == std::string::npos ? text : text.substr(0, screen + 1)) + shown);
        return;
    }
    ASSERT_EQ(c.error, "") << file;
    EXPECT_EQ(shown, screencase::expectedAs(c)) << c.title << "\nshown:\n" << shown;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenCases, testing::ValuesIn(caseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
