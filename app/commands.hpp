#pragma once
// The commands of the `selfdoc` tool, one file each. Each takes the arguments
// behind its name and returns the process exit status.
#include <string>
#include <vector>

namespace app {

using Arguments = std::vector<std::string>;

int buildCommand(const Arguments& arguments);
int viewCommand(const Arguments& arguments);
int textCommand(const Arguments& arguments);
int infoCommand(const Arguments& arguments);
int runCommand(const Arguments& arguments);
int htmlCommand(const Arguments& arguments);
int demoCommand(const Arguments& arguments);
int helpCommand();
int versionCommand();
// The options of `selfdoc build`, as its help and `selfdoc --help` list them.
std::string buildOptionsHelp();

// The tool's command line: the command name first.
int dispatchTool(const Arguments& arguments);

}  // namespace app
