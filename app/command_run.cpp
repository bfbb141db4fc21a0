// selfdoc run FILE [options] TOKENS...: the headless run on the emulated PC,
// or with --machine dosbox the document's DOS program in DOSBox.
#include <algorithm>
#include <cstdio>

#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/dos_program.hpp"
#include "platform/dosbox/dosbox_machine.hpp"
#include "platform/host/script/command.hpp"

namespace app {
namespace {

// The native image of any document: its header fields, then its records.
std::vector<std::uint8_t> nativeImage(const Document& document) {
    // Relies on recordsOffset lying within the image, or the subtraction would wrap around;
    // runCommand passes only documents that came through loadCheckedDocument.
    const std::size_t records = document.image.size() - document.recordsOffset;
    std::vector<std::uint8_t> image(layout::NATIVE_RECORDS_OFFSET + records);
    // Takes exactly the native header's length from the front. Where the records of the source
    // start later, the bytes in between are dropped: with records at 1000 in an image of 5000
    // bytes, 4000 bytes follow the header.
    std::copy_n(document.image.begin(), layout::NATIVE_RECORDS_OFFSET, image.begin());
    std::copy_n(document.image.begin() + static_cast<long>(document.recordsOffset), records,
                image.begin() + layout::NATIVE_RECORDS_OFFSET);
    return image;
}

int runOnDosBox(const Document& document, const script::RunOptions& options,
                const std::vector<script::Arrival>& arrivals, script::RunResult& result) {
    // What is missing on the host is asked first, then what this build lacks; both end as
    // EXIT_BAD_USAGE, while a failure in making or running the program ends as EXIT_FAILED.
    const std::string missing = dosbox::unavailableReason();
    if (!missing.empty()) {
        std::fprintf(stderr, "selfdoc run: %s\n", missing.c_str());
        return EXIT_BAD_USAGE;
    }
    if (!dosbox::playerAvailable() || !dosprogram::viewerAvailable()) {
        std::fprintf(stderr, "selfdoc run: this selfdoc carries no DOS programs: its compiler cannot build for real mode\n");
        return EXIT_BAD_USAGE;
    }
    const dosprogram::ProgramFile program = dosprogram::programFromNativeImage(nativeImage(document));
    if (!program.ok()) return failWith(program.error());
    // One case goes in, so the single outcome is taken from the front. It is moved into a local
    // object, since the returned vector is gone after this statement.
    dosbox::Outcome outcome = std::move(dosbox::runCases({dosbox::Case{program.value(), options, arrivals}}).front());
    if (!outcome.ok) return failWith(outcome.error);
    // `result` is written only on success; after a nonzero return it is as the caller left it.
    result = std::move(outcome.result);
    return 0;
}

}  // namespace

int runCommand(const Arguments& arguments) {
    if (asksForHelp(arguments)) return showHelp(script::RUN_HELP);
    if (arguments.empty()) return usageError("run needs a document file");
    const LoadedDocument loaded = loadCheckedDocument(arguments[0]);
    if (!loaded.ok()) return failWith(loaded.error());
    const Document& document = loaded.value();
    // The first argument is the file and the rest belong to the script; begin() + 1 is valid
    // because an empty list was refused above. The lambda holds `document` by reference, which
    // refers into `loaded` and so stays valid for the whole call.
    return script::runCommand(
        document.image, document.recordsOffset, Arguments(arguments.begin() + 1, arguments.end()),
        [&document](const script::RunOptions& options, const std::vector<script::Arrival>& arrivals,
                    script::RunResult& result) { return runOnDosBox(document, options, arrivals, result); });
}

}  // namespace app
