#pragma once
// Reading a command's arguments as GNU tools read theirs (getopt_long):
// --name VALUE, --name=VALUE, -xVALUE, -x VALUE, a unique beginning of a long
// name, options before or after the other words, and "--" ending the options.
// Every command reads its arguments with this one function.
#include <functional>
#include <string>
#include <vector>

#include "app/commands.hpp"
#include "documentfile/result.hpp"

namespace app {

struct OptionSpec {
    const char* name;         // the long name, without "--"
    char letter = 0;          // the short form, or 0 for none
    bool takesValue = false;
};

// Called in the order the command line gives them; a refusal is the usage
// error. An option's value is empty when it takes none.
using TakeOption = std::function<documentfile::Status(const std::string& name, const std::string& value)>;
using TakeOperand = std::function<documentfile::Status(const std::string& word)>;

struct CommandLine {
    bool help = false;  // --help or -h stood among the options
    documentfile::Status usage;       // the first thing wrong with the line
};

// Reads the arguments behind COMMAND; --help and -h are every command's own.
CommandLine readCommandLine(const std::string& command, const Arguments& arguments,
                            const std::vector<OptionSpec>& options, const TakeOption& takeOption,
                            const TakeOperand& takeOperand);

// The operand of a command that takes one file: the first word is it, a
// second is refused.
documentfile::Status takeOneFile(const std::string& word, std::string& file);
constexpr const char* ONE_DOCUMENT_FILE = "needs a document file (- for standard input)";

}  // namespace app
