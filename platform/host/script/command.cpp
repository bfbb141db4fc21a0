/*
 * Takes the arguments of a scripted run from text to JSON dump. parseArgs splits them into options
 * and raw tokens, parseTokens turns the tokens into arrivals, and either runScript or the caller's
 * DOSBox function fills a RunResult for toJson. Arguments and tokens are both checked before a
 * machine starts, so a usage error costs no run. Standard output gets the dump and nothing else;
 * messages from here go to standard error.
 */
#include "platform/host/script/command.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/host/script/run.hpp"
#include "platform/host/script/tokens.hpp"

namespace script {

// The declaration in command.hpp gives this pointer external linkage; a const at namespace scope
// would otherwise be private to this source file. The text is not tied to parseArgs by code, so a
// new option or default has to be entered in both.
const char* const RUN_HELP = R"(usage: selfdoc run FILE [options] [--] TOKEN...

Runs the document FILE on the emulated PC (or its DOS program in DOSBox) with
a key script in place of a person, and when the script is used up (or the
viewer ends) writes what the screen, the cursor and the outputs hold as one
JSON object on standard output.

Options:
  --tail " /s"        the DOS command tail, as DOS holds it (default: empty)
  --display KIND      color or mono (an EGA answers), cga or mda (no EGA BIOS);
                      default color
  --no-mouse          no mouse driver
  --dir DIR           the current directory for the text copy (default: this one)
  --printer-fails     every write to the printer fails
  --machine KIND      pc, the emulated PC (default), or dosbox: the document's
                      DOS program in DOSBox, color on a VGA, mono and mda on a
                      Hercules card, cga on a CGA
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

namespace {

// Returns the exit status as well, so that a caller can report and leave in one statement.
int usageError(const std::string& message) {
    std::fprintf(stderr, "selfdoc run: %s\nTry 'selfdoc run --help' for the options and the tokens.\n",
                 message.c_str());
    return 2;
}

// The tokens are still as typed and in their order; parseTokens judges them later.
struct Parsed {
    RunOptions options;
    std::vector<std::string> tokens;
};

// The value of an option given as "--name VALUE" or "--name=VALUE".
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::size_t& i,
                                       const std::string& name, bool& matched) {
    // Three outcomes: `matched` false means another option; `matched` true without a value means
    // the argument list ended too soon; otherwise the value is returned. In the two-argument form
    // `i` moves on to the value, so the caller's loop does not see it again as a token.
    const std::string& arg = args[i];
    matched = false;
    if (arg == name) {
        matched = true;
        if (i + 1 == args.size()) return std::nullopt;
        // The next argument is taken whatever it looks like, even one that starts with "--".
        return args[++i];
    }
    // The = is part of the comparison, so "--directory" does not pass for "--dir". With
    // "--dir=/tmp" the value starts at index 6, and "--tail=" gives an empty value, not a missing
    // one.
    if (arg.compare(0, name.size() + 1, name + "=") == 0) {
        matched = true;
        return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

// Options may stand anywhere before "--"; everything else is a token.
bool parseArgs(const std::vector<std::string>& args, Parsed& parsed, std::string& error) {
    bool tokensOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single dash does not make an option. "Enter --no-mouse F7" gives the tokens Enter and
        // F7, and after "--" even a second "--" is a token.
        if (tokensOnly || arg.compare(0, 2, "--") != 0) {
            parsed.tokens.push_back(arg);
            continue;
        }
        if (arg == "--") {
            tokensOnly = true;
            continue;
        }
        if (arg == "--no-mouse") {
            parsed.options.mouse = false;
            continue;
        }
        if (arg == "--printer-fails") {
            parsed.options.printerFails = true;
            continue;
        }
        // Each optionValue call sets this afresh. The break at the end of the loop body keeps it
        // true for the name that fitted; it is false after the loop only if no name did.
        bool matched = false;
        for (const char* name : {"--tail", "--display", "--dir", "--machine", "--dump"}) {
            const std::optional<std::string> value = optionValue(args, i, name, matched);
            if (!matched) continue;
            if (!value) {
                error = std::string(name) + " needs a value";
                return false;
            }
            const std::string option = name;
            if (option == "--tail") {
                // DOS has 128 bytes for the tail, and the count in front and the carriage return
                // behind take two of them.
                if (value->size() > 126) {
                    error = "--tail holds at most 126 characters";
                    return false;
                }
                parsed.options.tail = *value;
            } else if (option == "--display") {
                // color and mono answer as an EGA; cga and mda have no EGA BIOS.
                const std::string& kind = *value;
                if (kind == "color" || kind == "colour" || kind == "mono" || kind == "cga" ||
                    kind == "mda") {
                    // Both flags are set each time, so the last --display wins outright: mono is
                    // monochrome with EGA, mda monochrome without, cga colour without, color
                    // colour with.
                    parsed.options.monochrome = kind == "mono" || kind == "mda";
                    parsed.options.ega = kind != "cga" && kind != "mda";
                } else {
                    error = "--display is color, mono, cga or mda, not \"" + kind + "\"";
                    return false;
                }
            } else if (option == "--dir") {
                struct stat info;
                // Checked here so that a bad directory is a usage error before the run, not a
                // failed copy in the middle of it. stat follows symbolic links, so a link to a
                // directory will do.
                if (stat(value->c_str(), &info) != 0) {
                    error = "--dir " + *value + ": " + std::strerror(errno);
                    return false;
                }
                if (!S_ISDIR(info.st_mode)) {
                    error = "--dir " + *value + ": not a directory";
                    return false;
                }
                parsed.options.dir = *value;
            } else if (option == "--machine") {
                if (*value != "pc" && *value != "dosbox") {
                    error = "--machine is pc or dosbox, not \"" + *value + "\"";
                    return false;
                }
                // What is left for the last branch is --dump. A name added to the loop's list
                // without a branch of its own would end up there and be held to "json".
                parsed.options.dosbox = *value == "dosbox";
            } else if (*value != "json") {
                error = "--dump json is the only dump, not \"" + *value + "\"";
                return false;
            }
            break;
        }
        if (!matched) {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

}  // namespace

// `image` and `recordsOffset` serve the emulated PC only; the DOSBox function gets the options and
// the arrivals and has to know its document already.
int runCommand(const std::vector<std::uint8_t>& image, std::size_t recordsOffset,
               const std::vector<std::string>& args, const OtherMachine& dosbox) {
    Parsed parsed;
    std::string error;
    if (!parseArgs(args, parsed, error)) return usageError(error);
    std::vector<Arrival> arrivals;
    if (!parseTokens(parsed.tokens, arrivals, error)) return usageError(error);
    RunResult result;
    if (parsed.options.dosbox) {
        // Calling an empty std::function would throw, and the default argument is an empty one.
        if (!dosbox) {
            std::fprintf(stderr, "selfdoc run: this program has no DOSBox machine\n");
            return 2;
        }
        const int status = dosbox(parsed.options, arrivals, result);
        // The function has printed its reason by now, so its status is passed on and no dump is
        // written.
        if (status != 0) return status;
    } else {
        result = runScript(image, parsed.options, std::move(arrivals), recordsOffset);
    }
    const std::string json = toJson(result);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace script
