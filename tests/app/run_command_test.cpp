// selfdoc run's command line: its options in every form getopt_long takes,
// and a clear refusal with status 2 for a bad one.
#include <gtest/gtest.h>

#include "tests/app/tool_process.hpp"
#include "tests/support/run_dump.hpp"

namespace {

using tooltest::runTool;

class RunCommand : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    std::string document = dir + "/numbered";

    void SetUp() override {
        std::string text;
        for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\n";
        tooltest::writeFile(dir + "/numbered.txt", text);
        ASSERT_EQ(runTool({"build", dir + "/numbered.txt", "-o", document}, dir).status, 0);
    }
    void TearDown() override { std::system(("rm -rf " + tooltest::quote(dir)).c_str()); }

    tooltest::Outcome run(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"run", document});
        return runTool(arguments, dir);
    }
};

TEST_F(RunCommand, OptionsAndTokensOrAClearRefusal) {
    const std::vector<std::string> bad[] = {
        {"--display", "vga"}, {"--tail"}, {"--dump", "xml"}, {"--colour"},
        {"--dir", "/nonexistent/dir"}, {"Esc", "Boom"}, {"--", "--no-mouse"},
    };
    for (const std::vector<std::string>& args : bad) {
        const auto refused = run(args);
        EXPECT_EQ(refused.status, 2) << args.back();
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err.rfind("selfdoc run: ", 0), 0u) << refused.err;
    }
    const auto shown = run({"--tail", " /s", "--display", "mono", "--no-mouse", "--dir", "/tmp", "--printer-fails",
                            "--dump", "json", "--", "Esc"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    const nlohmann::json dump = support::parsedDump(shown.out);
    EXPECT_EQ(dump["ended"], true) << shown.out;
    EXPECT_EQ(dump["video_segment"], "B000");
    EXPECT_EQ(support::dumpBytes(dump, "stdout").rfind("line 0\r\n", 0), 0u);  // /s: the page went to stdout
}

TEST_F(RunCommand, DisplayKindsMouseAndTheEqualsForm) {
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"--display", "mda"}, "\"video_segment\": \"B000\""},
        {{"--display=cga"}, "\"video_segment\": \"B800\""},
        {{"--tail= /x"}, "\"ended\": true"},  // the syntax text, then the end
        {{"click"}, "\"line 24 "},            // a click pages down
        {{"--no-mouse", "click"}, "\"line 0 "},  // without a driver it does nothing
        {{"click", "--no-mouse"}, "\"line 0 "},  // an option after the tokens too
        {{"--disp", "mda"}, "\"video_segment\": \"B000\""},  // a unique beginning of the name
    };
    for (const auto& c : cases) {
        const auto shown = run(c.args);
        EXPECT_EQ(shown.status, 0) << c.args[0] << shown.err;
        EXPECT_NE(shown.out.find(c.expected), std::string::npos) << c.args[0] << "\n" << shown.out;
    }
}

}  // namespace
