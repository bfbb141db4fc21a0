#include "app/cli.hpp"
#include "app/commands.hpp"

namespace app {

int dispatchTool(const Arguments& arguments) {
    if (arguments.empty()) return usageError("no command given");
    const std::string& command = arguments[0];
    const Arguments rest(arguments.begin() + 1, arguments.end());
    if (command == "--help" || command == "-h" || command == "help") return helpCommand();
    if (command == "--version" || command == "-V") return versionCommand();
    if (command == "build") return buildCommand(rest);
    if (command == "view") return viewCommand(rest);
    if (command == "text") return textCommand(rest);
    if (command == "info") return infoCommand(rest);
    if (command == "run") return runCommand(rest);
    if (command == "html") return htmlCommand(rest);
    if (command == "demo") return demoCommand(rest);
    return usageError("unknown command '" + command + "'");
}

}  // namespace app
