#pragma once
// The command-line options that tell the builder how to make a document,
// shared by the commands that build one (build, and view for a text).
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "builder/build_options.hpp"
#include "documentfile/result.hpp"

namespace app {

struct BuilderArguments {
    builder::BuildOptions options;
    int toggles = 0;     // --toggle pairs given so far
    std::string given;   // the first of these options given, as the line named it
};

// The builder's options, for a command's table.
const std::vector<OptionSpec>& builderOptions();
bool isBuilderOption(const std::string& name);
// Takes one of them (by its long name) into `parsed`; a failure is the usage error.
documentfile::Status takeBuilderOption(const std::string& name, const std::string& value, BuilderArguments& parsed);

// The lines of a help text that describe these options.
extern const char BUILDER_OPTIONS_HELP[];

}  // namespace app
