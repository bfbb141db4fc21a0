// selfdoc view on a text, in tmux: a text file or a pipe is shown as the
// document `selfdoc build` would make of it, with nothing written; from a
// pipe the keys come from the terminal, as with a pager.
#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>
#include <vector>

#include "in_tmux.hpp"

namespace {

using termtest::InTmux;
using termtest::jsonStrings;
using termtest::shellQuote;
using termtest::TmuxPane;

std::set<std::string> filesIn(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

class ViewInTmux : public InTmux {
protected:
    // Runs `command` in a pane and checks that it shows the document built
    // from doc.txt, pages with PgDn from the terminal, and leaves with Esc.
    void expectTheDocumentOfTheText(const std::string& command) {
        const std::set<std::string> before = filesIn(dir_);
        TmuxPane pane("cd " + shellQuote(dir_) + " && " + command + "; echo \"status $?\"; exec sleep 60", 25, 80);
        ASSERT_TRUE(pane.started());
        const std::vector<std::string> first = jsonStrings(run({}), "screen");
        ASSERT_EQ(first.size(), 25u);
        EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == first; }))
            << ::testing::PrintToString(pane.lines());
        pane.sendKeys("NPage");
        const std::vector<std::string> second = jsonStrings(run({"PgDn"}), "screen");
        EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == second; }))
            << ::testing::PrintToString(pane.lines());
        pane.sendKeys("Escape");
        EXPECT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
            for (const auto& line : l)
                if (line == "status 0") return true;
            return false;
        })) << ::testing::PrintToString(pane.lines());
        EXPECT_EQ(filesIn(dir_), before) << "view wrote a file";
    }
};

TEST_F(ViewInTmux, ATextFileIsShownAsItsDocument) {
    expectTheDocumentOfTheText(shellQuote(bin_) + " view doc.txt");
}

TEST_F(ViewInTmux, APipeIsShownWithTheKeysFromTheTerminal) {
    expectTheDocumentOfTheText("cat doc.txt | " + shellQuote(bin_) + " view -");
}

TEST_F(ViewInTmux, OverstrikesFromAPipeShowAsTheirCharacters) {
    // Bold and underlined as nroff writes them for a pager.
    TmuxPane pane("cd " + shellQuote(dir_) + " && printf 'N\\bNA\\bAM\\bME\\bE  _\\bl_\\bs\\n' | " + shellQuote(bin_) +
                      " view -; exec sleep 60",
                  25, 80);
    ASSERT_TRUE(pane.started());
    EXPECT_TRUE(pane.waitFor([](const std::vector<std::string>& l) { return !l.empty() && l[0] == "NAME  ls"; }))
        << ::testing::PrintToString(pane.lines());
}

}  // namespace
