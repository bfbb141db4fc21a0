#include "platform/host/script/command.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <optional>

#include "platform/host/script/run.hpp"
#include "platform/host/script/tokens.hpp"

namespace script {
namespace {

constexpr const char* USAGE =
    "usage: selfdoc run FILE [--tail \" /s\"] [--display color|mono|cga|mda] [--no-mouse] [--dir DIR]"
    " [--printer-fails] [--dump json] [--] TOKEN...";

int usageError(const std::string& message) {
    std::fprintf(stderr, "selfdoc run: %s\n%s\n", message.c_str(), USAGE);
    return 2;
}

struct Parsed {
    RunOptions options;
    std::vector<std::string> tokens;
};

// The value of an option given as "--name VALUE" or "--name=VALUE".
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::size_t& i,
                                       const std::string& name, bool& matched) {
    const std::string& arg = args[i];
    matched = false;
    if (arg == name) {
        matched = true;
        if (i + 1 == args.size()) return std::nullopt;
        return args[++i];
    }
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
        bool matched = false;
        for (const char* name : {"--tail", "--display", "--dir", "--dump"}) {
            const std::optional<std::string> value = optionValue(args, i, name, matched);
            if (!matched) continue;
            if (!value) {
                error = std::string(name) + " needs a value";
                return false;
            }
            const std::string option = name;
            if (option == "--tail") {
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
                    parsed.options.monochrome = kind == "mono" || kind == "mda";
                    parsed.options.ega = kind != "cga" && kind != "mda";
                } else {
                    error = "--display is color, mono, cga or mda, not \"" + kind + "\"";
                    return false;
                }
            } else if (option == "--dir") {
                struct stat info;
                if (stat(value->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
                    error = "--dir " + *value + ": not a directory";
                    return false;
                }
                parsed.options.dir = *value;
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

int runCommand(const std::vector<std::uint8_t>& image, std::size_t recordsOffset,
               const std::vector<std::string>& args) {
    Parsed parsed;
    std::string error;
    if (!parseArgs(args, parsed, error)) return usageError(error);
    std::vector<Arrival> arrivals;
    if (!parseTokens(parsed.tokens, arrivals, error)) return usageError(error);
    const RunResult result = runScript(image, parsed.options, std::move(arrivals), recordsOffset);
    const std::string json = toJson(result);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace script
