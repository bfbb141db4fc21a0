#pragma once
// `selfdoc run FILE [options] TOKEN...`: the arguments after FILE, the run,
// and the JSON dump on standard output.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace script {

// `selfdoc run --help`: the options and the key-script tokens, with an example.
extern const char* const RUN_HELP;

// Prints the dump and returns 0; on a bad option or token prints one message
// on standard error and returns 2.
int runCommand(const std::vector<std::uint8_t>& image, std::size_t recordsOffset,
               const std::vector<std::string>& args);

}  // namespace script
