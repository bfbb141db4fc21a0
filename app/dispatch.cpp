#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/messages.hpp"
#include "app/system/system_files.hpp"

namespace app {

namespace {

// The commands by name: the one list that both runs them and suggests them.
struct Command {
    const char* name;
    int (*run)(const Arguments& arguments);
};
constexpr Command COMMANDS[] = {
    {"build", buildCommand}, {"view", viewCommand}, {"text", textCommand}, {"info", infoCommand},
    {"run", runCommand},     {"html", htmlCommand}, {"demo", demoCommand},
};

// Letters to add, drop or change, or neighbours to swap, to make one word of
// the other (both short).
std::size_t editDistance(const std::string& a, const std::string& b) {
    constexpr std::size_t LONGEST = 15;
    if (a.size() > LONGEST || b.size() > LONGEST) return LONGEST + 1;
    std::size_t d[LONGEST + 1][LONGEST + 1];
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// A word that is no command: most likely a file to show, or a command
// mistyped by one letter.
std::string unknownCommand(const std::string& word) {
    std::string message = "unknown command '" + word + "'";
    if (sysfiles::File::openForReading(word).ok() && !sysfiles::isDirectory(word))
        return message + "; to show that file: selfdoc view " + shellWord(word);
    for (const Command& command : COMMANDS)
        if (editDistance(word, command.name) == 1) return message + "; did you mean '" + command.name + "'?";
    return message;
}

}  // namespace

namespace {

int runTool(const Arguments& arguments) {
    if (arguments.empty()) return usageError("no command given");
    const std::string& command = arguments[0];
    const Arguments rest(arguments.begin() + 1, arguments.end());
    if (command == "--help" || command == "-h" || command == "help") return helpCommand();
    if (command == "--version" || command == "-V") return versionCommand();
    for (const Command& known : COMMANDS)
        if (command == known.name) return known.run(rest);
    return usageError(unknownCommand(command));
}

}  // namespace

int dispatchTool(const Arguments& arguments) {
    const int status = runTool(arguments);
    // What went through stdio (a help text, info's fields) must have gone.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return failWith(std::string("cannot write to standard output: ") + std::strerror(errno));
    return status;
}

}  // namespace app
