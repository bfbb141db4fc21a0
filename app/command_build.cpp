// selfdoc build TEXTFILE|- -o OUT|- [--dos | --exe | --html] [builder options: app/builder_arguments.hpp]
#include <cstdio>

#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/builder_arguments.hpp"
#include "app/command_line.hpp"
#include "app/document_file.hpp"
#include "app/dos_program.hpp"
#include "app/exe_program.hpp"
#include "app/messages.hpp"
#include "app/output_file.hpp"
#include "app/packed_text.hpp"
#include "app/web_page.hpp"
#include "builder/build_document.hpp"
#include "core/document/image_layout.hpp"
#include "viewer_program/viewer_binary.hpp"

namespace app {

namespace {

constexpr const char* HELP = R"(usage: selfdoc build TEXTFILE -o OUT [options]

Makes the document OUT from a text file: one executable that shows the text
when it is run (./OUT), with --dos a DOS program file, with --exe one program
for DOS and Windows consoles, or with --html a web page. TEXTFILE - reads
standard input, and OUT - writes standard output.

Options:
  -h, --help         this text
)";

constexpr const char* OUTPUT_OPTIONS_HELP =
    "  -o, --output OUT   the document to write (- standard output); not TEXTFILE\n"
    "                     itself, nor selfdoc\n"
    "  --dos              OUT is a DOS program for a PC, DOSBox or FreeDOS; name it\n"
    "                     NAME.EXE or NAME.COM, as DOS runs nothing else\n"
    "  --exe              OUT is one program for DOS and for a Windows console (the\n"
    "                     DOS program of --dos, and a Windows one); name it NAME.EXE\n"
    "  --html             OUT is a web page (OUT.html): one file that shows the\n"
    "                     document in any browser, offline; its address takes the\n"
    "                     switch after a #, as in OUT.html#/p\n";

constexpr const char* FORMATS = R"(
A text is read as UTF-8 (or UTF-16 with its mark, or else Windows-1252) and
stored in code page 437; a character it lacks is transliterated (© to (C)) and
the build says which. Lines wider than 80 columns are wrapped at word
boundaries, keeping their indentation. Markdown is rendered for the screen:
headings, strong text and code in colour, lists, quotes, tables, links. In
Markdown a line <!-- F2 --> or <!-- F3 --> marks the block that follows as the
section F2 or F3 jumps to.
)";

// Filled in by readBuildRequest while the line is parsed. With dos, exe and html all false the
// output is an executable for this system; at most one of them may be true once the line is
// accepted.
struct BuildRequest {
    std::string textFile;
    std::string output;
    BuilderArguments builder;
    bool dos = false;   // a DOS program file instead of a self-displaying executable
    bool exe = false;   // one program file for DOS and Windows consoles instead
    bool html = false;  // a web page instead
};

std::vector<OptionSpec> buildOptions() {
    std::vector<OptionSpec> options{{"output", 'o', true}, {"dos"}, {"exe"}, {"html"}};
    // Both iterators come from the same static vector, which is what makes this range valid.
    options.insert(options.end(), builderOptions().begin(), builderOptions().end());
    return options;
}

documentfile::Status takeOption(const std::string& name, const std::string& value, BuildRequest& request) {
    // The builder's names are asked for first, so an output option must not share a name with one
    // of them, or it would never reach the tests below.
    if (isBuilderOption(name)) return takeBuilderOption(name, value, request.builder);
    if (name == "output") request.output = value;
    else if (name == "dos") request.dos = true;
    else if (name == "exe") request.exe = true;
    else if (name == "html") request.html = true;
    return {};
}

// A failure is the usage error.
CommandLine readBuildRequest(const Arguments& arguments, BuildRequest& request) {
    // The two callbacks write straight into request during parsing. Checks that need the whole
    // line, such as a missing output, wait until the parse is over, because options and files may
    // come in any order.
    CommandLine line = readCommandLine(
        "build", arguments, buildOptions(),
        [&request](const std::string& name, const std::string& value) { return takeOption(name, value, request); },
        [&request](const std::string& word) -> documentfile::Status {
            // An empty textFile means none was taken yet; a second word is refused rather than
            // replacing the first.
            if (!request.textFile.empty()) return documentfile::refused("takes one text file, not also '" + word + "'");
            request.textFile = word;
            return {};
        });
    // A request for help skips the checks for missing files, so that "build --help" works alone.
    // An error from parsing is also kept, not replaced by a later one.
    if (!line.usage.ok() || line.help) return line;
    // The first failing test names the error. The forms are counted as 0 or 1 each, so --dos with
    // --html adds up to 2 and is refused, while none at all is accepted.
    if (request.textFile.empty()) line.usage = documentfile::refused("needs a text file (- for standard input)");
    else if (request.output.empty()) line.usage = documentfile::refused("needs -o OUT, the document to write");
    else if (int(request.dos) + int(request.exe) + int(request.html) > 1)
        line.usage = documentfile::refused("makes a DOS program (--dos), a DOS and Windows program (--exe) or a web page (--html), not both");
    return line;
}

// DOS starts a program only by one of these two endings, in either case.
std::string upperEnding(const std::string& path, std::size_t n) {
    // A path shorter than n has no such ending and gives an empty string, which also keeps the
    // subtraction from wrapping below zero. With n 4, "out.exe" has 7 characters, so the part from
    // index 3 is taken and becomes ".EXE".
    std::string ending = path.size() < n ? std::string() : path.substr(path.size() - n);
    for (char& c : ending) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return ending;
}

bool dosRunsName(const std::string& path) {
    const std::string ending = upperEnding(path, 4);
    return ending == ".EXE" || ending == ".COM";
}

// A name a browser opens, or DOS runs: the document written as a Linux
// program under it is not what its name promises.
std::string promisedForm(const std::string& path) {
    // Both lengths are needed: the last four characters of "page.html" are "HTML", without the
    // dot, so only the five-character test finds it.
    if (upperEnding(path, 5) == ".HTML" || upperEnding(path, 4) == ".HTM") return "a web page (--html)";
    if (dosRunsName(path)) return "a DOS program (--dos)";
    // An empty answer means the name promises nothing, and the caller then gives no warning.
    return {};
}

}  // namespace

// Shared by "build --help" and the general help, so both show the same options. The first part is
// made a std::string because two character arrays can't be joined with +.
std::string buildOptionsHelp() { return std::string(OUTPUT_OPTIONS_HELP) + BUILDER_OPTIONS_HELP + FORMATS; }

int buildCommand(const Arguments& arguments) {
    BuildRequest request;
    const CommandLine line = readBuildRequest(arguments, request);
    // Help is answered before the usage status is looked at, so --help wins even on a line that
    // has an error.
    if (line.help) return showHelp(HELP + buildOptionsHelp());
    if (!line.usage.ok()) return usageError("build", line.usage.error());
    // Asked before the text is read and before anything is written, while the input is still
    // untouched. A conflict returns EXIT_FAILED, not the usage status.
    if (documentfile::Status conflict = outputConflict(request.output, request.textFile, "the text file it is built from");
        !conflict.ok())
        return failWith(conflict.error());

    const std::string textName = inputName(request.textFile);
    // The last argument is an example command line for the user, here one that pipes a manual page
    // into the build.
    documentfile::Result<std::vector<std::uint8_t>> text =
        readTextInput(request.textFile, "build", "man ls | selfdoc build - -o ls-manual");
    if (!text.ok()) return failWith(text.error());
    // Text packed by something else than gzip ends the build with a hint that pipes the unpacked
    // text in. shellWord prepares the output name for use in that command line.
    if (const std::string packer = otherPacker(text.value()); !packer.empty())
        return failWith(packedElsewhere(textName, packer, "selfdoc build - -o " + shellWord(request.output)));
    // The unpacked bytes replace the packed ones in text, so the build below runs the same way for
    // both.
    if (isGzipPacked(text.value())) {
        text = unpackGzip(text.value());
        if (!text.ok()) return failWith(textName + ": " + text.error());
        builder::BuildOptions& options = request.builder.options;
        // Only a format still left to the file's name is settled here, from the name without its
        // packing; one given with --format stands. It must be done before buildDocument, which is
        // handed the name as the user gave it.
        if (options.format == builder::InputFormat::byName)
            options.format = builder::formatForName(unpackedName(request.textFile));
    }
    const builder::BuildResult built = builder::buildDocument(text.value(), textName, request.builder.options);
    // The whole diagnostic is passed, not just its text, so a failure with its own line and column
    // is printed without the "selfdoc: " prefix.
    if (!built.ok()) return failWith(built.failure());
    const std::vector<std::uint8_t>& image = built.value().image;
    // Notes are about a build that succeeded; they don't change the exit status.
    for (const std::string& note : built.value().notes) tell(note);

    if (request.dos || request.exe) {
        // Both program forms are made from the same finished image, so the choice of output never
        // changes how the text was laid out.
        const dosprogram::ProgramFile program = request.exe ? exeprogram::programFromNativeImage(image)
                                                            : dosprogram::programFromNativeImage(image);
        if (!program.ok()) return failWith(textName + ": " + program.error());
        if (documentfile::Status written = writePlainFile(request.output, {program.value()}); !written.ok())
            return failWith(outputName(request.output) + ": " + written.error());
        // A device or a pipe has no name for DOS to run by.
        if (!isFileByName(request.output)) return 0;
        // The test is stricter for --exe: "guide.com" is warned about there but accepted with
        // --dos. A name that ends in .EXE passes both tests. The file is already written at this
        // point, so a poor name is a warning and the status stays 0.
        if (request.exe && upperEnding(request.output, 4) != ".EXE")
            tell("selfdoc: warning: " + request.output + ": DOS and Windows run this program only when it is named .EXE");
        else if (!dosRunsName(request.output))
            tell("selfdoc: warning: " + request.output + ": DOS runs only files named .EXE or .COM");
        return 0;
    }

    // The page writer's result is the command's exit status. It needs the offset of the records as
    // well as the image, and a freshly built image has them at the native offset.
    if (request.html) return writeWebPage(image, layout::NATIVE_RECORDS_OFFSET, request.textFile, request.output);

    // The document carries the viewer-only program, not this tool.
    const std::vector<std::uint8_t> viewer(viewerprogram::binary, viewerprogram::binary + viewerprogram::binarySize);
    // The parts are written in this order: program, image, then a trailer made from the image's
    // size. A change in the order or in the trailer must be matched by the code that loads a
    // document.
    if (documentfile::Status written = writeExecutable(request.output, {viewer, image, documentfile::trailerFor(image.size())});
        !written.ok())
        return failWith(outputName(request.output) + ": " + written.error());
    // Reached only when no other form was asked for, so "notes.html" here holds a program for this
    // system. The file is kept and the status stays 0; outputs that aren't files by name get no
    // warning.
    if (const std::string promised = promisedForm(request.output); !promised.empty() && isFileByName(request.output))
        tell("selfdoc: warning: " + request.output + ": written as a program for this system; its name promises " +
             promised);
    return 0;
}

}  // namespace app
