// The input formats and the run machines are each one table in the program;
// the completions, the man page and the --help texts list them by hand, and
// must list exactly the table's.
#include <gtest/gtest.h>

#include <string>

#include "app/run_machines.hpp"
#include "builder/input_formats.hpp"
#include "tests/app/tool_process.hpp"

namespace {

using tooltest::readFile;

// The completions and the man page are read from the source tree, so the tests see the files as
// they are edited and need no installed copy.
const std::string SOURCE = SELFDOC_SOURCE_DIR;

// A command's --help, its lines joined and its runs of blanks made one.
std::string help(const std::string& command) {
    const std::string text = tooltest::runTool({command, "--help"}, tooltest::freshDirectory()).out;
    std::string flat;
    for (const char c : text) {
        const char blank = c == '\n' ? ' ' : c;
        // A blank is dropped when the last character kept is already one, so "a\n   b" comes out
        // as "a b". A phrase can then be searched for wherever the help text breaks its lines.
        if (blank != ' ' || flat.empty() || flat.back() != ' ') flat += blank;
    }
    return flat;
}

// The names joined as the man page's synopsis of a value: \fBa\fP|\fBb\fP.
template <typename Table>
std::string manChoices(const Table& table) {
    // The doubled backslashes are single ones in the text. An empty table gives an empty string.
    std::string choices;
    for (const auto& entry : table) choices += (choices.empty() ? "\\fB" : "|\\fB") + std::string(entry.name) + "\\fP";
    return choices;
}

// Joins the names in the table's own order. The callers search for the joined string as a whole,
// so a name out of order fails as surely as a missing one.
template <typename Table>
std::string words(const Table& table, const char* separator) {
    std::string joined;
    for (const auto& entry : table) joined += (joined.empty() ? "" : separator) + std::string(entry.name);
    return joined;
}

TEST(Lists, TheCompletionsOfferEveryFormatAndMachine) {
    const std::string bash = readFile(SOURCE + "/completions/selfdoc.bash");
    // The quotes on both sides belong to the search, so a name too many at either end of the
    // completion's list fails too.
    EXPECT_NE(bash.find("--format) _selfdoc_words \"" + words(builder::inputFormats(), " ") + "\""), std::string::npos);
    EXPECT_NE(bash.find("--machine) _selfdoc_words \"" + words(app::runMachines(), " ") + "\""), std::string::npos);

    const std::string zsh = readFile(SOURCE + "/completions/_selfdoc");
    std::string formats;
    for (const builder::InputFormatSpec& format : builder::inputFormats()) {
        // A copy, since the quotes are replaced in place. One quote becomes five characters, and
        // the step of 5 passes over them; a shorter step would find the new quotes and replace
        // them again without end.
        std::string summary = format.summary;
        // In zsh's single quotes a quote is '"'"'.
        for (std::size_t at = 0; (at = summary.find('\'', at)) != std::string::npos; at += 5)
            summary.replace(at, 1, "'\"'\"'");
        // With the name x and the summary y this adds x\:"y", the shape in which the zsh file
        // holds a value and its description.
        formats += (formats.empty() ? "" : " ") + std::string(format.name) + "\\:\"" + summary + "\"";
    }
    EXPECT_NE(zsh.find(":format:((" + formats + "))'"), std::string::npos) << formats;
    EXPECT_NE(zsh.find(":machine:(" + words(app::runMachines(), " ") + ")'"), std::string::npos);
}

TEST(Lists, TheManPageAndHelpNameEveryFormatAndItsEndings) {
    const std::string man = readFile(SOURCE + "/man/selfdoc.1.in");
    EXPECT_NE(man.find(".BR \\-\\-format \" " + manChoices(builder::inputFormats()) + "\""), std::string::npos);
    const std::string buildHelp = help("build");
    // The text after the list pins its end: a further format before "(default: " would fail.
    EXPECT_NE(buildHelp.find("--format FORMAT " + builder::formatNames() + " (default: "), std::string::npos)
        << buildHelp;
    for (const builder::InputFormatSpec& format : builder::inputFormats()) {
        std::string endings;
        // The endings sit in an array whose unused places are null. Two endings .a and .b give ".a
        // or .b", as the man page words it.
        for (const char* ending : format.endings)
            if (ending != nullptr) endings += (endings.empty() ? "" : " or ") + std::string(ending);
        // A format without endings has no such phrase in either text.
        if (endings.empty()) continue;
        EXPECT_NE(man.find("a name that ends in " + endings), std::string::npos) << endings;
        // The help says "and" where the man page says "or". The search can go on from the same
        // place, because " and " does not match " or " again.
        std::string helpEndings = endings;
        for (std::size_t at = 0; (at = helpEndings.find(" or ", at)) != std::string::npos;)
            helpEndings.replace(at, 4, " and ");
        EXPECT_NE(buildHelp.find(std::string(format.name) + " for " + helpEndings), std::string::npos) << endings;
    }
}

TEST(Lists, TheManPageAndHelpNameEveryMachine) {
    const std::string man = readFile(SOURCE + "/man/selfdoc.1.in");
    const std::size_t option = man.find(".BI \\-\\-machine \" kind\"");
    ASSERT_NE(option, std::string::npos);
    // The entry runs to the next .TP. If none follows, find gives npos, the length stays larger
    // than what is left, and substr takes the rest of the page.
    const std::string entry = man.substr(option, man.find(".TP", option) - option);
    const std::string runHelp = help("run");
    for (const app::RunMachine& machine : app::runMachines()) {
        // The newlines make the name fill its line, so a longer name that merely begins with it
        // does not count.
        EXPECT_NE(entry.find("\n.B " + std::string(machine.name) + "\n"), std::string::npos) << machine.name;
        // The help may set the summary off with a comma or with a colon; either will do.
        const bool named = runHelp.find(std::string(machine.name) + ", " + machine.summary) != std::string::npos ||
                           runHelp.find(std::string(machine.name) + ": " + machine.summary) != std::string::npos;
        EXPECT_TRUE(named) << machine.name;
    }
}

}  // namespace
