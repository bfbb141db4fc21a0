#pragma once
// The Linux viewer as a user runs it: the document made a self-displaying
// file (the selfdoc program, the image, the trailer) and started as
// `./doc SWITCH < KEYS > OUT` in a directory of its own, with a stand-in
// for lp that takes every print job (or refuses them all). A document that
// would draw into video memory alone wants a terminal; that one runs with the
// same keys as `selfdoc run`, which shows what leaves the machine the same way.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nativerun {

struct Outcome {
    int status = -1;  // the exit status, -1 when it did not exit
    std::vector<std::uint8_t> stdoutBytes;
    std::map<std::string, std::vector<std::uint8_t>> files;  // the files it left in its directory
};

// `tail` is the command tail as DOS would hold it (" /s", or empty). With
// `printerFails` the stand-in for lp refuses every job.
Outcome run(const std::vector<std::uint8_t>& image, const std::string& tail, const std::string& keys,
            bool printerFails = false);

}  // namespace nativerun
