#pragma once
// `selfdoc run FILE [options] TOKEN...`: the arguments after FILE, the run,
// and the JSON dump on standard output.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"
#include "platform/host/script/tokens.hpp"

namespace script {

// `selfdoc run --help`: the options and the key-script tokens, with an example.
extern const char* const RUN_HELP;

// `--machine dosbox`: runs the document there and fills the result (0), or
// says why not in one line on standard error and gives the exit status.
using OtherMachine = std::function<int(const RunOptions&, const std::vector<Arrival>&, RunResult&)>;

// Prints the dump and returns 0; on a bad option or token prints one message
// on standard error and returns 2.
int runCommand(const std::vector<std::uint8_t>& image, std::size_t recordsOffset,
               const std::vector<std::string>& args, const OtherMachine& dosbox = {});

}  // namespace script
