// selfdoc html FILE -o OUT.html: an existing document (ours, a DOS program
// file, or a page of ours) as a web page.
#include "app/cli.hpp"
#include "app/command_line.hpp"
#include "app/commands.hpp"
#include "app/output_file.hpp"
#include "app/web_page.hpp"

namespace app {

namespace {

constexpr const char* HELP = R"(usage: selfdoc html FILE -o OUT.html

Writes the document FILE (one that selfdoc made, a DOS program file that
carries a document, or a web page that selfdoc wrote) as a web page: one HTML
file that shows the document in any browser, opened from disk or served,
offline. The page takes the viewer's switch after a # in its address:
OUT.html#/s, #/p, #/c or #/h.

Options:
  -o, --output OUT.html   the page to write (- standard output)
  -h, --help              this text
)";

}  // namespace

int htmlCommand(const Arguments& arguments) {
    std::string input;
    std::string output;
    // Not const, because the checks for missing files below put their refusals into the same usage
    // status.
    CommandLine line = readCommandLine(
        "html", arguments, {{"output", 'o', true}},
        [&output](const std::string&, const std::string& value) -> documentfile::Status {
            // The name isn't looked at, since --output is the only option in the table; a second
            // option would need a test here. Given twice, the last -o wins.
            output = value;
            return {};
        },
        [&input](const std::string& word) { return takeOneFile(word, input); });
    if (line.help) return showHelp(HELP);
    // The missing files are asked about only while usage is still good, so the first error on the
    // line is the one reported.
    if (line.usage.ok() && input.empty()) line.usage = documentfile::refused(ONE_DOCUMENT_FILE);
    if (line.usage.ok() && output.empty()) line.usage = documentfile::refused("needs -o OUT.html, the page to write");
    if (!line.usage.ok()) return usageError("html", line.usage.error());
    // Comes before loading, so that a page is never written over the document it is made from.
    if (documentfile::Status conflict = outputConflict(output, input, "the document it is made from"); !conflict.ok())
        return failWith(conflict.error());
    const documentfile::LoadedDocument loaded = loadCheckedDocument(input);
    // The message already begins with the file's name, put there by loadCheckedDocument.
    if (!loaded.ok()) return failWith(loaded.error());
    // The offset comes from the loaded document, as it may differ between the forms a document can
    // have.
    return writeWebPage(loaded.value().image, loaded.value().recordsOffset, input, output);
}

}  // namespace app
