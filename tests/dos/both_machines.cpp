/*
 * Each script runs on the emulated PC inside the loop, while its DOSBox case is only queued; the
 * whole queue then goes to DOSBox in one call. Results are joined by position, so scripts, cases
 * and outcomes have to stay in the same order. The differences are worked out separately, from a
 * finished pair of runs.
 */
#include "tests/dos/both_machines.hpp"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "app/dos_program.hpp"
#include "tests/dos/dump_comparison.hpp"

namespace fs = std::filesystem;

namespace bothmachines {
namespace {

std::string freshDirectory() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and
    // afterwards it is the directory's path.
    std::string pattern = (fs::temp_directory_path() / "selfdoc-both-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    return pattern;
}

}  // namespace

std::vector<Runs> run(const std::vector<Script>& scripts) {
    std::vector<Runs> runs(scripts.size());
    std::vector<dosbox::Case> cases;
    std::vector<std::string> dirs;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const Script& s = scripts[i];
        script::RunOptions options = s.options;
        options.recordWaits = true;
        options.dir = freshDirectory();
        dirs.push_back(options.dir);
        runs[i].pc = script::runDocument(s.image, options, s.tokens);

        // A second directory, so that files the PC run has just written cannot turn up among
        // DOSBox's.
        options.dir = freshDirectory();
        dirs.push_back(options.dir);
        std::vector<script::Arrival> arrivals;
        std::string error;
        if (!script::parseTokens(s.tokens, arrivals, error)) throw std::invalid_argument(error);
        const dosprogram::ProgramFile program = dosprogram::programFromNativeImage(s.image);
        if (!program.ok()) throw std::invalid_argument(program.error());
        cases.push_back(dosbox::Case{program.value(), options, arrivals, s.onEga});
    }
    std::vector<dosbox::Outcome> outcomes = dosbox::runCases(cases);
    for (std::size_t i = 0; i < scripts.size(); ++i) runs[i].dosbox = std::move(outcomes[i]);
    // The queued cases name these directories, so they can go only after runCases has returned.
    for (const std::string& dir : dirs) fs::remove_all(dir);
    return runs;
}

std::string differences(const Script& script, const Runs& runs) {
    if (!runs.dosbox.ok) return "DOSBox: " + runs.dosbox.error;
    dumpcompare::Fields fields;
    fields.blink = dosbox::machineFor(script.options, script.onEga) != dosbox::MachineType::cga;
    return dumpcompare::differences(runs.pc, runs.dosbox.result, fields);
}

}  // namespace bothmachines
