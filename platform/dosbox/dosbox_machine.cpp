#include "platform/dosbox/dosbox_machine.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/dosbox/script_file.hpp"
#include "platform/dosbox/trace_file.hpp"
#include "platform/host/dos_files.hpp"
#include "platform/host/file_bytes.hpp"
#include "platform/dosbox/player/player_binary.hpp"
#include "platform/host/script/machine_files.hpp"
#include "platform/host/script/scratch_folder.hpp"

namespace fs = std::filesystem;

namespace dosbox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Enough for the slowest case DOSBox runs here (a page drawn waiting for
// the retrace at every cell) many times over.
constexpr int SECONDS_PER_START = 20;
constexpr int SECONDS_PER_CASE = 10;

// A stand-in on drive D: for each name the options' directory holds, so
// that the program finds those names taken there as it would in the
// directory itself (DOS keeps names in capitals).
std::vector<std::string> markTakenNames(const std::string& from, const fs::path& work) {
    std::vector<std::string> taken;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(from, error)) {
        std::string name = entry.path().filename().string();
        for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        const std::size_t dot = name.find('.');
        const bool dosName = dot == std::string::npos ? name.size() <= 8
                                                      : dot <= 8 && name.size() - dot - 1 <= 3 &&
                                                            name.find('.', dot + 1) == std::string::npos;
        if (!dosName || !dosfiles::isPlainFileName(name) || fs::exists(work / name)) continue;
        filebytes::write(work / name, {});
        taken.push_back(name);
    }
    return taken;
}

// The cases at `indices`, all of one machine type, in one DOSBox.
void runGroup(const std::vector<Case>& cases, const std::vector<std::size_t>& indices, MachineType type,
              std::vector<Outcome>& outcomes) {
    script::ScratchFolder scratch(true, "dosbox");
    const fs::path dir = scratch.path();
    std::string error;
    if (scratch.path().empty()) error = "cannot make a directory for DOSBox";
    if (error.empty()) {
        fs::create_directories(dir / "c");
        fs::create_directories(dir / "d");
        filebytes::write(dir / "c" / "PLAYER.COM", Bytes(dosplayer::binary, dosplayer::binary + dosplayer::binarySize));
    }
    std::vector<std::string> batch;
    std::vector<std::vector<std::string>> standIns(indices.size());
    for (std::size_t k = 0; k < indices.size() && error.empty(); ++k) {
        const Case& c = cases[indices[k]];
        const std::string n = std::to_string(k);
        Bytes scriptBytes;
        if (!encodeScript(c.options, c.arrivals, "C:\\P" + n + ".EXE", "C:\\T" + n + ".TRC", scriptBytes,
                          outcomes[indices[k]].error)) {
            continue;
        }
        filebytes::write(dir / "c" / ("P" + n + ".EXE"), c.program);
        filebytes::write(dir / "c" / ("S" + n + ".BIN"), scriptBytes);
        fs::create_directories(dir / "d" / ("W" + n));
        standIns[k] = markTakenNames(c.options.dir, dir / "d" / ("W" + n));
        batch.push_back("D:");
        batch.push_back("cd \\W" + n);
        batch.push_back("C:\\PLAYER.COM C:\\S" + n + ".BIN");
    }
    if (error.empty() && !batch.empty()) {
        runBatch(dir.string(), type, batch,
                 SECONDS_PER_START + SECONDS_PER_CASE * static_cast<int>(indices.size()), error);
    }
    for (std::size_t k = 0; k < indices.size(); ++k) {
        Outcome& outcome = outcomes[indices[k]];
        if (!outcome.error.empty()) continue;
        const std::string n = std::to_string(k);
        const fs::path tracePath = dir / "c" / ("T" + n + ".TRC");
        if (!error.empty() && !fs::exists(tracePath)) {
            outcome.error = error;
            continue;
        }
        if (!decodeTrace(filebytes::read(tracePath), outcome.result, outcome.error)) {
            if (!error.empty()) outcome.error += "\n" + error;
            continue;
        }
        outcome.ok = script::collectMachineFiles(dir / "d" / ("W" + n), cases[indices[k]].options.dir, standIns[k],
                                                 outcome.result, outcome.error);
    }
}

}  // namespace

MachineType machineFor(const script::RunOptions& options, bool onEga) {
    if (options.monochrome) return MachineType::hercules;
    if (!options.ega) return MachineType::cga;
    return onEga ? MachineType::ega : MachineType::vga;
}

bool playerAvailable() { return dosplayer::binarySize > 0; }

std::vector<Outcome> runCases(const std::vector<Case>& cases) {
    std::vector<Outcome> outcomes(cases.size());
    for (MachineType type : {MachineType::vga, MachineType::ega, MachineType::cga, MachineType::hercules}) {
        std::vector<std::size_t> indices;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // The list of types must name every value machineFor can return; cases of a type left
            // out would come back with ok false and no reason.
            if (machineFor(cases[i].options, cases[i].onEga) == type) indices.push_back(i);
        }
        if (!indices.empty()) runGroup(cases, indices, type, outcomes);
    }
    return outcomes;
}

}  // namespace dosbox
