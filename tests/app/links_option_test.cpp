// build --links: where a Markdown link's address shows, as the command line
// asks for it, and a style it does not know refused as a usage error.
#include <gtest/gtest.h>

#include "tests/app/tool_process.hpp"

namespace {

using tooltest::runTool;
using tooltest::writeFile;

// Judges a link style by the plain text a reader gets: shown builds in.md into doc with the given
// options, then prints doc through the text command. A test must write in.md before it calls
// shown, and later calls build to the same doc path.
class LinksOption : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { std::system(("rm -rf " + tooltest::quote(dir)).c_str()); }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string shown(const std::vector<std::string>& options) {
        std::vector<std::string> line = {"build", path("in.md"), "-o", path("doc")};
        line.insert(line.end(), options.begin(), options.end());
        const auto built = runTool(line, dir);
        // A failed build is reported with its error output but does not stop here, so the text
        // command still runs.
        EXPECT_EQ(built.status, 0) << built.err;
        return runTool({"text", path("doc")}, dir).out;
    }
};

TEST_F(LinksOption, EachStyleAsAsked) {
    writeFile(path("in.md"), "See [the site](https://example.org/).\n");
    // Expected both without the option and with end, which pins end as the default.
    const std::string end = "See the site[1].\n\nLinks\n─────\n\n[1] https://example.org/\n";
    EXPECT_EQ(shown({}), end);
    EXPECT_EQ(shown({"--links", "end"}), end);
    EXPECT_EQ(shown({"--links=inline"}), "See the site <https://example.org/>.\n");
    EXPECT_EQ(shown({"--links", "none"}), "See the site.\n");

    // Runs the tool directly because shown expects its build to exit with 0.
    const auto refused = runTool({"build", path("in.md"), "-o", path("doc"), "--links", "footnotes"}, dir);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "selfdoc build: --links wants end, inline or none, not 'footnotes'\n"
                           "Try 'selfdoc build --help' for its usage.\n");
}

}  // namespace
