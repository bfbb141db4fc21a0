#pragma once
// The files a program made on another machine (DOSBox, Wine), brought back
// from the folder it ran in: into the run's result and into the folder the
// run's options name.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/script/run.hpp"

namespace script {

// Each regular file of `work` but those named in `leave`; false, with
// `error` said, when one cannot be written in `into`.
bool collectMachineFiles(const std::filesystem::path& work, const std::string& into,
                         const std::vector<std::string>& leave, RunResult& result, std::string& error);

}  // namespace script
