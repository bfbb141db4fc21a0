#pragma once
// Running the built selfdoc program (or a document it made) from a test.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.hpp"
#include "tests/support/shell.hpp"

namespace tooltest {

struct Outcome {
    // Exit code, or -1 when the shell did not exit normally.
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string selfdocBin() {
    const char* bin = std::getenv("SELFDOC_BIN");
    return bin ? bin : "selfdoc";
}

using support::readFile;
using support::writeFile;
inline std::string quote(const std::string& word) { return support::shellQuote(word); }

// Runs the shell command line with stdout and stderr kept apart.
inline Outcome runShell(const std::string& commandLine, const std::string& dir) {
    const std::string out = dir + "/.stdout", err = dir + "/.stderr";
    // These redirections bind to the last command alone, so a pipeline or list needs grouping to
    // be captured whole. Reading /dev/null gives end of file instead of waiting for input.
    const int raw = std::system((commandLine + " >" + quote(out) + " 2>" + quote(err) + " </dev/null").c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = readFile(out);
    outcome.err = readFile(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return outcome;
}

inline Outcome runTool(const std::vector<std::string>& arguments, const std::string& dir) {
    std::string line = quote(selfdocBin());
    for (const std::string& argument : arguments) line += " " + quote(argument);
    return runShell(line, dir);
}

// A fresh directory under the test's temporary directory.
inline std::string freshDirectory() {
    char name[] = "/tmp/selfdoc-app-XXXXXX";
    const char* made = ::mkdtemp(name);
    // Never a shared folder in its place: the tests remove theirs when done.
    if (made == nullptr) throw std::runtime_error("no fresh directory under /tmp");
    return made;
}

}  // namespace tooltest
