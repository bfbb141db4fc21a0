// selfdoc html FILE -o OUT.html: an existing document (ours, a DOS program
// file, or a page of ours) as a web page.
#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/output_file.hpp"
#include "app/web_page.hpp"

namespace app {

namespace {

constexpr const char* HELP = R"(usage: selfdoc html FILE -o OUT.html

Writes the document FILE (one that selfdoc made, a DOS program file that
carries a document, or a web page that selfdoc wrote) as a web page: one HTML file that shows the document in
any browser, opened from disk or served, offline. The page takes the viewer's
switch after a # in its address: OUT.html#/s, #/p, #/c or #/h.

Options:
  -o, --output OUT.html   the page to write
  -h, --help              this text
)";

}  // namespace

// Unlike build, this reads a finished document, so there are no builder options and the arguments
// are parsed in place.
int htmlCommand(const Arguments& arguments) {
    if (asksForHelp(arguments)) return showHelp(HELP);
    std::string input;
    std::string output;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-o" || argument == "--output") {
            if (i + 1 == arguments.size()) return usageError(argument + " needs a value");
            // The increment skips the value in the next round; a repeated -o replaces the earlier
            // one.
            output = arguments[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone "-" is not an option: it passes on to become the input, and after -o it is
            // taken as the output without reaching this test.
            return usageError("html: unknown option " + argument);
        } else if (input.empty()) {
            input = argument;
        } else {
            return usageError("html takes one document file, not also '" + argument + "'");
        }
    }
    if (input.empty()) return usageError("html needs a document file");
    if (output.empty()) return usageError("html needs -o OUT.html, the page to write");
    // Comes before the document is loaded and the page written, so input and output are compared
    // while both are untouched.
    if (Status conflict = outputConflict(output, input, "the document it is made from"); !conflict.ok())
        return failWith(conflict.error());
    const LoadedDocument loaded = loadCheckedDocument(input);
    if (!loaded.ok()) return failWith(loaded.error());
    // The offset is the document's own, not NATIVE_RECORDS_OFFSET as in build, because a document
    // from another form can have its records elsewhere.
    return writeWebPage(loaded.value().image, loaded.value().recordsOffset, input, output);
}

}  // namespace app
