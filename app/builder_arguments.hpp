#pragma once
// The command-line options that tell the builder how to make a document,
// shared by the commands that build one.
#include <cstddef>
#include <string>

#include "app/commands.hpp"
#include "documentfile/result.hpp"
#include "builder/build_options.hpp"

namespace app {

struct BuilderArguments {
    builder::BuildOptions options;
    int toggles = 0;  // --toggle pairs given so far
};

// If arguments[i] is a builder option, takes it (and its value, moving i on)
// into `parsed` and sets `taken`; a failure is the usage error.
Status takeBuilderOption(const Arguments& arguments, std::size_t& i, BuilderArguments& parsed, bool& taken);

// The lines of `selfdoc --help` that describe these options.
extern const char BUILDER_OPTIONS_HELP[];

}  // namespace app
