// selfdoc view on a text, in tmux: a text file or a pipe is shown as the
// document `selfdoc build` would make of it, with nothing written; from a
// pipe the keys come from the terminal, as with a pager.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>

#include <set>
#include <string>
#include <vector>

#include "in_tmux.hpp"

namespace {

using termtest::InTmux;
using termtest::jsonStrings;
using support::shellQuote;
using support::TmuxPane;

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
    // The screen of the document `document` after the key tokens.
    std::vector<std::string> screenOf(const std::string& document, const std::string& tokens) {
        return jsonStrings(support::capture(shellQuote(bin_) + " run " + shellQuote(dir_ + "/" + document) + " -- " + tokens),
                           "screen");
    }

    // Runs `command` in a pane and checks that it shows `document` (made by
    // selfdoc build from the same text), pages with PgDn from the terminal,
    // and leaves with Esc.
    void expectTheDocumentOfTheText(const std::string& command, const std::string& document = "doc") {
        const std::set<std::string> before = filesIn(dir_);
        TmuxPane pane("cd " + shellQuote(dir_) + " && " + command + "; echo \"status $?\"; exec sleep 60", 25, 80);
        ASSERT_TRUE(pane.started());
        const std::vector<std::string> first = screenOf(document, "");
        ASSERT_EQ(first.size(), 25u);
        EXPECT_TRUE(pane.waitFor([&](const std::vector<std::string>& l) { return l == first; }))
            << ::testing::PrintToString(pane.lines());
        pane.sendKeys("NPage");
        const std::vector<std::string> second = screenOf(document, "PgDn");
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

TEST_F(ViewInTmux, AMarkdownFileIsShownAsItsDocument) {
    std::ofstream md(dir_ + "/notes.md");
    md << "# Notes\n\nSome **strong** words and `code`.\n\n| key | what |\n|---|---|\n| PgDn | next page |\n";
    for (int i = 0; i < 40; ++i) md << "\n- item " << i;
    md.close();
    int status = -1;
    support::capture(shellQuote(bin_) + " build " + shellQuote(dir_ + "/notes.md") + " -o " + shellQuote(dir_ + "/md"), &status);
    ASSERT_EQ(status, 0);
    expectTheDocumentOfTheText(shellQuote(bin_) + " view notes.md", "md");
    // A pipe has no name to tell its format by; the option tells it.
    expectTheDocumentOfTheText("cat notes.md | " + shellQuote(bin_) + " view --format markdown -", "md");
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

TEST_F(ViewInTmux, ATextLongerThanADocumentShowsItsFirstLinesAndSaysSo) {
    TmuxPane pane("cd " + shellQuote(dir_) + " && seq 1 70000 | " + shellQuote(bin_) +
                      " view -; echo \"status $?\"; exec sleep 60",
                  25, 120);  // the note on one line
    ASSERT_TRUE(pane.started());
    ASSERT_TRUE(pane.waitFor(termtest::statusLineShown));
    pane.sendKeys("End");
    EXPECT_TRUE(pane.waitFor([](const std::vector<std::string>& l) { return l.size() > 23 && l[23] == "65535"; }))
        << ::testing::PrintToString(pane.lines());
    pane.sendKeys("Escape");
    EXPECT_TRUE(pane.waitFor([](const std::vector<std::string>& l) {
        return l.size() > 2 &&
               l[0] == "selfdoc: standard input: only its first 65535 lines were shown; a document holds no more" &&
               l[1] == "status 0";
    })) << ::testing::PrintToString(pane.lines());
}

}  // namespace
