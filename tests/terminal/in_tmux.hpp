#pragma once
// The tmux tests' common ground: a document made with `selfdoc build`, the
// headless run of the same document, and the pieces of its JSON dump.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codec/cp437.hpp"
#include "tests/support/files.hpp"
#include "tests/support/run_dump.hpp"
#include "tests/support/tmux_pane.hpp"

namespace termtest {

using support::capture;
using support::readFile;
using support::shellQuote;
using support::TmuxPane;

using support::parsedDump;

// The strings of one array field of the run's JSON dump, trailing blanks cut.
inline std::vector<std::string> jsonStrings(const std::string& json, const std::string& field) {
    std::vector<std::string> out;
    const nlohmann::json dump = parsedDump(json);
    if (!dump.is_object() || !dump.contains(field) || !dump[field].is_array()) return out;
    for (const nlohmann::json& item : dump[field]) {
        std::string s = item.is_string() ? item.get<std::string>() : item.dump();
        while (!s.empty() && s.back() == ' ') s.pop_back();
        out.push_back(s);
    }
    return out;
}

// The first field of that name in the dump, at any depth: a string as it is,
// any other value as JSON.
inline std::string jsonValue(const nlohmann::json& value, const std::string& field) {
    if (!value.is_object() && !value.is_array()) return "";
    for (auto item = value.begin(); item != value.end(); ++item) {
        if (value.is_object() && item.key() == field)
            return item->is_string() ? item->get<std::string>() : item->dump();
        if (std::string found = jsonValue(*item, field); !found.empty()) return found;
    }
    return "";
}

inline std::string jsonField(const std::string& json, const std::string& field) {
    return jsonValue(parsedDump(json), field);
}

inline std::string unhex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// The ways a person ends the viewer in a pane, and the status the shell sees.
struct Ending {
    const char* name;
    const char* keys;  // tmux keys, or empty for SIGTERM
    int status;
    const char* runTokens;  // the same ending in `selfdoc run` ("" for none)
};

inline void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

inline constexpr Ending ENDINGS[] = {
    {"Esc", "Escape", 0, "Esc"},
    {"CtrlC", "C-c", 130, "0x03"},
    {"Sigterm", "", 128 + SIGTERM, ""},
};

// How a test starts the viewer: through the tool (`selfdoc view doc`), or as
// a person starts a document, the file itself, which carries the viewer
// program alone (linked statically, where it is).
struct Starter {
    const char* name;
    bool itself;
};
inline constexpr Starter STARTERS[] = {{"ByTheTool", false}, {"ByItself", true}};
inline void PrintTo(const Starter& starter, std::ostream* out) { *out << starter.name; }

class InTmux : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("SELFDOC_BIN");
        if (bin == nullptr || bin[0] == '\0' || access(bin, X_OK) != 0)
            GTEST_SKIP() << "the selfdoc binary is not built (SELFDOC_BIN unset)";
        bin_ = bin;
        int status = -1;
        capture("tmux -V", &status);
        if (status != 0) GTEST_SKIP() << "tmux is not installed";
        char dir[] = "/tmp/selfdoc-tmux-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        std::ofstream text(dir_ + "/doc.txt");
        for (int i = 0; i < 100; ++i)
            text << "Line " << i << ": " << std::string(static_cast<std::size_t>(i % 37), '*')
                 << (i % 3 ? " the quick brown fox" : "\tjumps over the lazy dog") << "\n";
        text.close();
        capture(shellQuote(bin_) + " build " + shellQuote(dir_ + "/doc.txt") + " -o " +
                    shellQuote(dir_ + "/doc") + " 2>&1",
                &status);
        if (status != 0) GTEST_SKIP() << "selfdoc build is not available";
    }

    void TearDown() override {
        if (!dir_.empty()) capture("rm -rf " + shellQuote(dir_));
    }

    std::string run(const std::vector<std::string>& tokens, const std::string& options = "") {
        std::string command = shellQuote(bin_) + " run " + shellQuote(dir_ + "/doc") + " " + options + " --";
        for (const auto& t : tokens) command += " " + shellQuote(t);
        return capture(command);
    }

    // Starts the viewer in a pane through a script that gives the window the
    // title SHELL_TITLE and notes the terminal modes before and after the
    // viewer and its exit status.
    static constexpr const char* SHELL_TITLE = "the shell's title";
    std::string viewerScript(const std::string& viewArgs) {
        return "printf '\\033]2;%s\\007' " + shellQuote(SHELL_TITLE) + " && cd " + shellQuote(dir_) +
               " && stty -g > before && sh -c 'echo $$ > pid; exec " + scriptCommand("doc") + " " + viewArgs +
               "' " + shellQuote(bin_) + "; echo $? > status; stty -g > after; exec sleep 60";
    }

    // The same inside a script started as `sh -c '...' BIN`, where "$0" is the tool.
    std::string scriptCommand(const std::string& document) const {
        return itself_ ? "./" + document : "\"$0\" view " + document;
    }

    // The command that shows `document` (in the folder) as the starter does.
    std::string viewCommand(const std::string& document) const {
        return itself_ ? "./" + document : shellQuote(bin_) + " view " + document;
    }

    bool waitForFile(const std::string& name) {
        for (int i = 0; i < 250; ++i) {
            if (access((dir_ + "/" + name).c_str(), R_OK) == 0 && !readFile(dir_ + "/" + name).empty())
                return true;
            support::sleepMillis(20);
        }
        return false;
    }

    // Ends the viewer that a script started (it noted the viewer's pid) and
    // waits until the script noted the modes after it.
    void endViewer(TmuxPane& pane, const Ending& ending) {
        if (ending.keys[0] != '\0') {
            pane.sendKeys(ending.keys);
        } else {
            ASSERT_TRUE(waitForFile("pid"));
            kill(std::atoi(readFile(dir_ + "/pid").c_str()), SIGTERM);
        }
        ASSERT_TRUE(waitForFile("after")) << "the viewer did not end";
    }

    std::string bin_, dir_;
    bool itself_ = false;
};

// A test run for each way of starting the viewer.
class StartedInTmux : public InTmux, public ::testing::WithParamInterface<Starter> {
protected:
    void SetUp() override {
        itself_ = GetParam().itself;
        InTmux::SetUp();
    }
};

// The bytes as tmux send-keys -H takes them: a mouse report goes to the pane as it is.
inline std::string rawBytes(const std::string& bytes) {
    static const char HEX[] = "0123456789abcdef";
    std::string out = "-H";
    for (unsigned char b : bytes) out += std::string(" ") + HEX[b >> 4] + HEX[b & 15];
    return out;
}


inline bool statusLineShown(const std::vector<std::string>& l) {
    return l.size() > 24 && l[24].find("ESC:Exit") != std::string::npos;
}

inline bool printQuestionShown(const std::vector<std::string>& l) {
    return l.size() > 10 && l[10].find("Printer ready?") != std::string::npos;
}


}  // namespace termtest
