// selfdoc run FILE [options] TOKENS...: the headless run on the emulated PC,
// with --machine dosbox the document's DOS program in DOSBox, with --machine
// wine its Windows console program under Wine.
#include <algorithm>
#include <cstdio>

#include "app/cli.hpp"
#include "app/command_line.hpp"
#include "app/commands.hpp"
#include "app/system/system_files.hpp"
#include "app/dos_program.hpp"
#include "app/messages.hpp"
#include "app/run_machines.hpp"
#include "platform/dosbox/dosbox_machine.hpp"
#include "platform/wine/wine_machine.hpp"
#include "platform/host/script/run.hpp"
#include "platform/host/script/scratch_folder.hpp"
#include "platform/host/script/tokens.hpp"

namespace app {
namespace {

constexpr const char* HELP = R"(usage: selfdoc run FILE [options] [--] TOKEN...

Runs the document FILE on the emulated PC (or its DOS program in DOSBox) with
a key script in place of a person, and when the script is used up (or the
viewer ends) writes what the screen, the cursor and the outputs hold as one
JSON object on standard output.

Options:
  --tail " /s"        the DOS command tail, as DOS holds it (default: empty)
  --display KIND      color or mono (an EGA answers), cga or mda (no EGA BIOS);
                      default color
  --no-mouse          no mouse driver
  --dir DIR           the text copy's directory (default: a temporary one,
                      removed after the run: the dump holds the files as they
                      landed, and "files_form" says how: utf-8 on the emulated
                      PC, as on Linux, cp437 in DOSBox, as DOS keeps them)
  --printer-fails     every write to the printer fails
  --machine KIND      pc, the emulated PC (default); dosbox: the document's
                      DOS program in DOSBox, color on a VGA, mono and mda on a
                      Hercules card, cga on a CGA; or wine: the document's
                      Windows console program under Wine, color only
  --dump json         the form of the dump (json is the only one)
  --                  everything after it is a token
  -h, --help          this text

Tokens, one user action each:
  Esc Enter Backspace Tab Space      the ordinary keys
  Up Down Left Right PgUp PgDn       the extended keys
  Home End Ins Del F1 ... F12
  Alt-A ... Alt-Z                    Alt with a letter (Alt-F copy, Alt-H print)
  'text'                             each character typed as a key
  0xNN                               the key byte NN (0x03 is Ctrl-C: the run
                                     ends as DOS breaks it, exit code 130)
  ext:0xNN                           the extended key 00h NN
  click  hold  release  right        left button pressed and let go, kept
                                     down, let go; the right button pressed
                                     and let go
  move:N  hmove:N                    N mickeys of motion, down or right positive
  [ TOKEN ... ]                      the tokens inside arrive at one moment

Example: find "licence" (F7, the word, Enter), then the next page:
  selfdoc run notes F7 "'licence'" Enter PgDn
)";

// A name listed here needs its own branch in takeOption, which returns success for a name it does
// not test: without one the option would be accepted and do nothing. The 0 means no short letter,
// and an entry with a name alone takes no value.
const std::vector<OptionSpec> OPTIONS = {
    {"tail", 0, true}, {"display", 0, true}, {"no-mouse"}, {"dir", 0, true},
    {"printer-fails"}, {"machine", 0, true}, {"dump", 0, true},
};

constexpr std::size_t LONGEST_TAIL = 126;  // what DOS holds of a command line

// Writes one option into options as readCommandLine meets it, so when an option is given twice the
// later value stands. A refusal returned here becomes the usage error that runCommand reports.
documentfile::Status takeOption(const std::string& name, const std::string& value, script::RunOptions& options) {
    if (name == "no-mouse") {
        options.mouse = false;
    } else if (name == "printer-fails") {
        options.printerFails = true;
    } else if (name == "tail") {
        if (value.size() > LONGEST_TAIL) return documentfile::refused("--tail holds at most 126 characters");
        options.tail = value;
    } else if (name == "display") {
        // color and mono answer as an EGA; cga and mda have no EGA BIOS.
        if (value != "color" && value != "colour" && value != "mono" && value != "cga" && value != "mda")
            return documentfile::refused("--display is color, mono, cga or mda, not \"" + value + "\"");
        // Two flags carry the four kinds: color gives monochrome false and ega true, mono true and
        // true, cga false and false, mda true and false. The spelling colour passes the test above
        // and lands as color.
        options.monochrome = value == "mono" || value == "mda";
        options.ega = value != "cga" && value != "mda";
    } else if (name == "dir") {
        // Checked while the line is still being read, so an unusable directory is a usage error
        // and nothing has been loaded or run yet.
        if (documentfile::Status folder = sysfiles::checkDirectory(value); !folder.ok())
            return documentfile::refused("--dir " + value + ": " + folder.error());
        options.dir = value;
    } else if (name == "machine") {
        const RunMachine* machine = machineNamed(value);
        if (machine == nullptr) return documentfile::refused("--machine is " + machineNames() + ", not \"" + value + "\"");
        // Both flags are set each time, so a second --machine replaces the first in full; setting
        // only one could leave both on after wine and then dosbox.
        options.dosbox = machine->dosbox;
        options.wine = machine->wine;
    } else if (name == "dump") {
        if (value != "json") return documentfile::refused("--dump json is the only dump, not \"" + value + "\"");
    }
    return {};
}

// The native image of any document: its header fields, then its records.
std::vector<std::uint8_t> nativeImage(const documentfile::Document& document) {
    // Needs recordsOffset no larger than the image, or this unsigned subtraction wraps to a huge
    // size. With an image of 5000 bytes and records at 3000, 2000 bytes of records are copied
    // behind the header fields, and what lay between the two is left out.
    const std::size_t records = document.image.size() - document.recordsOffset;
    std::vector<std::uint8_t> image(layout::NATIVE_RECORDS_OFFSET + records);
    std::copy_n(document.image.begin(), layout::NATIVE_RECORDS_OFFSET, image.begin());
    std::copy_n(document.image.begin() + static_cast<long>(document.recordsOffset), records,
                image.begin() + layout::NATIVE_RECORDS_OFFSET);
    return image;
}

// Returns 0 with result filled, or an exit status once the reason has been told, leaving result
// alone. runOnWine keeps the same contract, so runCommand can hand either status straight back.
int runOnDosBox(const documentfile::Document& document, const script::RunOptions& options,
                const std::vector<script::Arrival>& arrivals, script::RunResult& result) {
    const std::string missing = dosbox::unavailableReason();
    if (!missing.empty()) {
        tell("selfdoc run: " + missing);
        return EXIT_BAD_USAGE;
    }
    if (!dosbox::playerAvailable() || !dosprogram::viewerAvailable()) {
        tell("selfdoc run: this selfdoc carries no DOS programs: its compiler cannot build for real mode");
        return EXIT_BAD_USAGE;
    }
    // The program is built afresh from the header fields and records, whatever form the file had,
    // so a document that is not a DOS program can run here too.
    const dosprogram::ProgramFile program = dosprogram::programFromNativeImage(nativeImage(document));
    if (!program.ok()) return failWith(program.error());
    // One case goes in, so the front outcome is its own. It is moved into a value, not bound to a
    // reference, because the list is a temporary that is gone at the end of this statement.
    dosbox::Outcome outcome = std::move(dosbox::runCases({dosbox::Case{program.value(), options, arrivals}}).front());
    if (!outcome.ok) return failWith(outcome.error);
    result = std::move(outcome.result);
    return 0;
}

int runOnWine(const documentfile::Document& document, const script::RunOptions& options,
              const std::vector<script::Arrival>& arrivals, script::RunResult& result) {
    if (const std::string missing = wine::unavailableReason(); !missing.empty()) {
        tell("selfdoc run: " + missing);
        return EXIT_BAD_USAGE;
    }
    wine::Outcome outcome = std::move(wine::runCases({wine::Case{nativeImage(document), options, arrivals}}).front());
    if (!outcome.ok) return failWith(outcome.error);
    result = std::move(outcome.result);
    return 0;
}

}  // namespace

// Goes from cheap to costly: the line and its tokens are checked before the document is loaded,
// and the dump is written last. A failure before that point returns its status with no JSON
// written.
int runCommand(const Arguments& arguments) {
    script::RunOptions options;
    options.dir.clear();  // none named: a folder of the run's own
    std::string file;
    Arguments tokens;
    // The first word is the file and later ones are tokens, so the words notes F7 Enter give the
    // file notes and the tokens F7 and Enter.
    CommandLine line = readCommandLine(
        "run", arguments, OPTIONS,
        [&options](const std::string& name, const std::string& value) { return takeOption(name, value, options); },
        [&](const std::string& word) -> documentfile::Status {
            (file.empty() ? file : tokens.emplace_back()) = word;
            return {};
        });
    if (line.help) return showHelp(HELP);
    // Set only when nothing was wrong so far, so the first error found is the one reported; the
    // token check below keeps to the same rule.
    if (line.usage.ok() && file.empty()) line.usage = documentfile::refused(ONE_DOCUMENT_FILE);
    std::vector<script::Arrival> arrivals;
    std::string tokenError;
    if (line.usage.ok() && !script::parseTokens(tokens, arrivals, tokenError)) line.usage = documentfile::refused(tokenError);
    if (!line.usage.ok()) return usageError("run", line.usage.error());

    const documentfile::LoadedDocument loaded = loadCheckedDocument(file);
    if (!loaded.ok()) return failWith(loaded.error());
    const documentfile::Document& document = loaded.value();
    // Must be made while an empty dir still tells that no --dir was given, since the next
    // statement fills it in. As a local of runCommand it outlives the run and the writing of the
    // dump.
    const script::ScratchFolder scratch(options.dir.empty());
    if (options.dir.empty() && (options.dir = scratch.path()).empty())
        return failWith("cannot make a temporary folder for the run's files");
    // The emulated PC writes its copy as the document does on Linux; DOSBox's
    // DOS program writes the bytes DOS keeps. The dump says which.
    if (!options.dosbox) options.copyForm = dosfiles::CopyForm::readable;
    script::RunResult result;
    if (options.dosbox) {
        if (const int status = runOnDosBox(document, options, arrivals, result); status != 0) return status;
    } else if (options.wine) {
        if (const int status = runOnWine(document, options, arrivals, result); status != 0) return status;
    } else {
        // The emulated PC takes the image as it stands and is told where the records begin, so no
        // native image is made. The arrivals are not used again and can be moved.
        result = script::runScript(document.image, options, std::move(arrivals), document.recordsOffset);
    }
    if (!writeStdout(script::toJson(result))) return failWith("cannot write the dump to standard output");
    return 0;
}

}  // namespace app
