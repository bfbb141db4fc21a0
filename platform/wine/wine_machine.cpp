/*
 * Runs documents as Windows console programs under Wine, one case after another. Each case gets a
 * scratch folder with the harness, the document and the encoded key script; the trace that the
 * harness leaves there is decoded into the result, and the files the program made are collected
 * last. A case that fails returns early with ok still false, and the cases after it still run.
 */
#include "platform/wine/wine_machine.hpp"

#include <unistd.h>

#include <filesystem>

#include "documentfile/trailer.hpp"
#include "platform/dosbox/script_file.hpp"
#include "platform/dosbox/trace_file.hpp"
#include "platform/host/dos_files.hpp"
#include "platform/host/file_bytes.hpp"
#include "platform/wine/harness_binary.hpp"
#include "platform/wine/wine_process.hpp"
#include "platform/host/script/machine_files.hpp"
#include "platform/host/script/scratch_folder.hpp"

namespace fs = std::filesystem;

namespace wine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A first start makes Wine's prefix, which takes many seconds.
constexpr int SECONDS_PER_CASE = 90;

// The image as a document file the viewer reads: the image, then the trailer.
Bytes documentFile(const Bytes& image) {
    // The trailer must come last, since it is looked for at the end of the file.
    Bytes file = image;
    const Bytes trailer = documentfile::trailerFor(image.size());
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

Outcome runCase(const Case& c) {
    Outcome outcome;
    if (c.options.monochrome || !c.options.ega) {
        outcome.error = "the Windows console is a colour display: --display color only";
        return outcome;
    }
    script::ScratchFolder scratch(true, "wine");
    if (scratch.path().empty()) {
        outcome.error = "cannot make a folder for Wine";
        return outcome;
    }
    const fs::path dir = scratch.path();
    fs::create_directories(dir / "w");
    Bytes scriptBytes;
    if (!dosbox::encodeScript(c.options, c.arrivals, "..\\DOC.BIN", "..\\RUN.TRC", scriptBytes, outcome.error))
        return outcome;
    filebytes::write(dir / "HARNESS.EXE", Bytes(winharness::binary, winharness::binary + winharness::binarySize));
    filebytes::write(dir / "DOC.BIN", documentFile(c.image));
    filebytes::write(dir / "SCRIPT.BIN", scriptBytes);
    std::string error;
    const bool ran = runInTerminal((dir / "w").string(), {"../HARNESS.EXE", "..\\SCRIPT.BIN"}, SECONDS_PER_CASE, error);
    const fs::path trace = dir / "RUN.TRC";
    // A run stopped at the time limit may still have left a trace, and if that decodes the case
    // goes on as usual. The reason for the stop is told only when the trace is missing or does not
    // decode.
    if (!fs::exists(trace)) {
        outcome.error = ran ? "the harness wrote no trace under Wine" : error;
        return outcome;
    }
    if (!dosbox::decodeTrace(filebytes::read(trace), outcome.result, outcome.error)) {
        if (!ran) outcome.error += "\n" + error;
        return outcome;
    }
    // The Windows program writes its copy in UTF-8 (with a byte order mark and CR LF).
    outcome.result.filesForm = dosfiles::CopyForm::readable;
    outcome.ok = script::collectMachineFiles(dir / "w", c.options.dir, {}, outcome.result, outcome.error);
    return outcome;
}

}  // namespace

std::string unavailableReason() {
    if (winharness::binarySize == 0) return "this selfdoc carries no Windows programs: it was built without mingw-w64";
    if (wineProgram().empty()) return "the wine machine needs Wine (Debian: apt-get install wine64)";
    return {};
}

std::vector<Outcome> runCases(const std::vector<Case>& cases) {
    std::vector<Outcome> outcomes;
    for (const Case& c : cases) outcomes.push_back(runCase(c));
    return outcomes;
}

}  // namespace wine
