// The --help texts as a terminal shows them: no line wider than 80 columns,
// a paragraph broken between words only where the next word would not fit in
// 78 (a margin: a line that reaches the last column some terminals wrap); and
// each command's options are the ones the man page gives it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/app/tool_process.hpp"
#include "tool_words.hpp"

namespace {

using tooltest::quote;
using tooltest::runShell;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Columns on the terminal: one for each character of the UTF-8 text.
std::size_t columns(const std::string& line) {
    std::size_t n = 0;
    for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::size_t indentOf(const std::string& line) { return line.find_first_not_of(' '); }

// B goes on with the prose of A (a paragraph, or the description of an
// option) when its text starts where a word of A does, and neither holds a
// gap of two blanks from there, as the columns of a table do.
bool continues(const std::string& a, const std::string& b) {
    const std::size_t at = indentOf(b);
    if (a.empty() || at == std::string::npos || at >= a.size() || a.rfind("usage:", 0) == 0) return false;
    if (a[at] == ' ' || (at > 0 && a[at - 1] != ' ')) return false;
    return a.find("  ", at) == std::string::npos && b.find("  ", at) == std::string::npos;
}

std::map<std::string, std::string> helpTexts(const std::string& dir) {
    std::map<std::string, std::string> texts{{"", tooltest::runTool({"--help"}, dir).out}};
    for (const std::string& command : installtest::commands(texts[""]))
        texts[command] = tooltest::runTool({command, "--help"}, dir).out;
    return texts;
}

class HelpTexts : public ::testing::Test {
protected:
    std::string dir = tooltest::freshDirectory();
    void TearDown() override { std::system(("rm -rf " + quote(dir)).c_str()); }
};

TEST_F(HelpTexts, FitEightyColumnsAndBreakBetweenWords) {
    const auto texts = helpTexts(dir);
    ASSERT_GE(texts.size(), 8u);
    for (const auto& [command, text] : texts) {
        ASSERT_FALSE(text.empty()) << command;
        const std::vector<std::string> lines = linesOf(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(columns(lines[i]), 80u) << "selfdoc " << command << " --help:\n" << lines[i];
            if (i == 0 || !continues(lines[i - 1], lines[i])) continue;
            const std::string next = lines[i].substr(indentOf(lines[i]));
            const std::string word = next.substr(0, next.find(' '));
            EXPECT_GT(columns(lines[i - 1]) + 1 + columns(word), 78u)
                << "selfdoc " << command << " --help breaks early:\n" << lines[i - 1] << "\n" << lines[i];
        }
    }
}

// The man page as a list of sections, and in COMMANDS each command's entries.
struct ManPage {
    std::map<std::string, std::string> sections;
    std::map<std::string, std::string> entries;
};

ManPage readManPage(const std::string& dir) {
    const std::string text = runShell("groff -man -Tascii -rLL=1000n -rHY=0 -P-cbou " + quote(SELFDOC_MAN_PAGE), dir).out;
    ManPage page;
    std::string section, entry;
    for (const std::string& line : linesOf(text)) {
        if (!line.empty() && line[0] != ' ') {
            section = line;
            entry.clear();
            continue;
        }
        page.sections[section] += line + "\n";
        if (section != "COMMANDS") continue;
        if (indentOf(line) == 7) entry = line.substr(7, line.find(' ', 7) - 7);  // a tag: the command's name first
        if (!entry.empty()) page.entries[entry] += line + "\n";
    }
    return page;
}

std::set<std::string> optionsIn(const std::string& text) {
    std::set<std::string> words, options;
    installtest::collectOptions(text, words);
    for (const std::string& word : words)
        if (word[0] == '-') options.insert(word);
    return options;
}

TEST_F(HelpTexts, EachCommandHasTheOptionsItsManPageGivesIt) {
    const ManPage page = readManPage(dir);
    // Where, besides its entry, the man page lists a command's options.
    const std::map<std::string, std::vector<std::string>> sections = {
        {"build", {"BUILD OPTIONS", "TEXT OPTIONS"}}, {"view", {"TEXT OPTIONS"}}, {"run", {"RUN OPTIONS"}}};
    for (const auto& [command, help] : helpTexts(dir)) {
        if (command.empty()) continue;
        ASSERT_TRUE(page.entries.count(command)) << "the man page has no entry for " << command;
        std::string manText = page.entries.at(command) + " --help -h";  // every command's, told once for all
        if (sections.count(command))
            for (const std::string& section : sections.at(command)) {
                ASSERT_TRUE(page.sections.count(section)) << section;
                manText += page.sections.at(section);
            }
        EXPECT_EQ(optionsIn(help), optionsIn(manText)) << "selfdoc " << command << " --help and the man page";
    }
}

}  // namespace
