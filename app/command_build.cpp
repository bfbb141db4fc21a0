// selfdoc build TEXTFILE -o OUT [--normal HH] [--status HH] [--toggle AA:CC]...
//               [--copy-name NAME] [--cp437] [--dos]
#include <cstdio>

#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/document_builder.hpp"
#include "app/document_file.hpp"
#include "app/dos_program.hpp"
#include "app/output_file.hpp"

namespace app {

namespace {

struct BuildRequest {
    std::string textFile;
    std::string output;
    BuildSettings settings;
    bool dos = false;  // a DOS program file instead of a self-displaying executable
};

bool parseToggle(const std::string& text, std::uint8_t& attr, std::uint8_t& code) {
    const std::size_t colon = text.find(':');
    return colon != std::string::npos && parseHexByte(text.substr(0, colon), attr) &&
           parseHexByte(text.substr(colon + 1), code);
}

// Empty when the command line is good, else the usage error.
std::string parseBuildRequest(const Arguments& arguments, BuildRequest& request) {
    int toggles = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const bool takesValue = option == "-o" || option == "--output" || option == "--normal" ||
                                option == "--status" || option == "--toggle" || option == "--copy-name";
        if (takesValue && i + 1 == arguments.size()) return option + " needs a value";
        const std::string value = takesValue ? arguments[++i] : "";
        layout::ImageHeader& header = request.settings.header;
        if (option == "-o" || option == "--output") {
            request.output = value;
        } else if (option == "--normal" || option == "--status") {
            std::uint8_t& attr = option == "--normal" ? header.normalAttr : header.statusAttr;
            if (!parseHexByte(value, attr)) return option + " wants an attribute in hex, e.g. 1B, not '" + value + "'";
        } else if (option == "--toggle") {
            if (toggles == 3) return "at most three --toggle pairs";
            if (!parseToggle(value, header.toggleAttr[toggles], header.toggleCode[toggles]))
                return "--toggle wants ATTR:CODE in hex, e.g. 1E:E0, not '" + value + "'";
            ++toggles;
        } else if (option == "--copy-name") {
            header.cloneFileName = value;
        } else if (option == "--dos") {
            request.dos = true;
        } else if (option == "--cp437") {
            request.settings.encoding = TextEncoding::cp437;
        } else if (option.size() > 1 && option[0] == '-') {
            return "build: unknown option " + option;
        } else if (request.textFile.empty()) {
            request.textFile = option;
        } else {
            return "build takes one text file, not also '" + option + "'";
        }
    }
    if (request.textFile.empty()) return "build needs a text file";
    if (request.output.empty()) return "build needs -o OUT, the document to write";
    return {};
}

// Empty when OUT may be written, else why not: the rename would put the
// document in place of its own text, or of the tool that makes documents.
std::string outputConflict(const BuildRequest& request) {
    if (sameFile(request.output, request.textFile))
        return request.output + " is the text file it is built from; choose another -o";
    if (sameFile(request.output, "/proc/self/exe")) return request.output + " is this selfdoc program; choose another -o";
    return {};
}

// DOS starts a program only by one of these two endings, in either case.
bool dosRunsName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return ending == ".EXE" || ending == ".COM";
}

}  // namespace

int buildCommand(const Arguments& arguments) {
    BuildRequest request;
    if (std::string problem = parseBuildRequest(arguments, request); !problem.empty()) return usageError(problem);
    if (std::string conflict = outputConflict(request); !conflict.empty()) return failWith(conflict);

    std::vector<std::uint8_t> text;
    std::string error;
    if (!readWholeFile(request.textFile, text, error)) return failWith(request.textFile + ": " + error);
    const BuiltImage built = buildImage(request.textFile, text, request.settings);
    if (!built.ok) {
        if (!built.located) return failWith(built.error);
        std::fprintf(stderr, "%s\n", built.error.c_str());
        return EXIT_FAILED;
    }

    if (request.dos) {
        const dosprogram::ProgramFile program = dosprogram::programFromNativeImage(built.image);
        if (!program.ok) return failWith(request.textFile + ": " + program.error);
        error = writePlainFile(request.output, {program.bytes});
        if (!error.empty()) return failWith(request.output + ": " + error);
        if (!dosRunsName(request.output))
            std::fprintf(stderr, "selfdoc: warning: %s: DOS runs only files named .EXE or .COM\n",
                         request.output.c_str());
        return 0;
    }

    std::vector<std::uint8_t> executable;
    if (!readWholeFile("/proc/self/exe", executable, error)) return failWith("cannot read this program: " + error);
    executable.resize(executableLength(executable));
    error = writeExecutable(request.output, {executable, built.image, trailerFor(built.image.size())});
    if (!error.empty()) return failWith(request.output + ": " + error);
    return 0;
}

}  // namespace app
