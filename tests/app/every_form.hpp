#pragma once
// One small document in every form of file the tool reads, for the commands
// that must take each of them alike.
#include <string>

#include "tests/app/dos_program.hpp"
#include "tests/app/tool_process.hpp"
#include "tests/support/documents.hpp"

namespace tooltest {

// In `dir`: "native", built by the tool from the line "native first line",
// and the lines "dos\tfirst line" and "second" as DOS programs of both
// layouts, OLD.EXE (records at FD3h) and OWN.EXE (at 1800h, with selfdoc's
// mark). Returns the build's outcome.
inline Outcome writeEveryForm(const std::string& dir) {
    writeFile(dir + "/in.txt", "native first line\n");
    const Outcome built = runTool({"build", dir + "/in.txt", "-o", dir + "/native"}, dir);
    const auto image = testdoc::image({"dos\tfirst line", "second"});
    const auto original = dosfile::dosProgram(image, 0xFD3, false);
    writeFile(dir + "/OLD.EXE", std::string(original.begin(), original.end()));
    const auto own = dosfile::dosProgram(image, 0x1800, true);
    writeFile(dir + "/OWN.EXE", std::string(own.begin(), own.end()));
    return built;
}

}  // namespace tooltest
