// selfdoc text [--copy] FILE: the document's text on standard output.
#include "app/cli.hpp"
#include "app/command_line.hpp"
#include "app/commands.hpp"
#include "app/plain_text.hpp"
#include "app/system/system_files.hpp"

namespace app {

namespace {

constexpr const char* HELP = R"(usage: selfdoc text [--copy] FILE

Writes the text of the document FILE to standard output as the viewer shows
it, for grep, diff and editors: UTF-8, each line ended by LF, each tab as 8
blanks, without the colour toggle codes and the section marks.

Options:
  --copy      the text copy's own bytes instead, exactly as Alt-F writes them:
              code page 437, CR LF line ends, toggle codes and marks kept; to
              a file or a program, never to a terminal
  -h, --help  this text
)";

}  // namespace

// The terminal check sits between the usage checks and the load, so a refused --copy ends before
// the document is read.
int textCommand(const Arguments& arguments) {
    bool copy = false;
    std::string file;
    CommandLine line = readCommandLine(
        "text", arguments, {{"copy"}},
        [&copy](const std::string&, const std::string&) -> documentfile::Status {
            // The list above holds --copy alone, so the name need not be looked at; a second
            // option would need a test here.
            copy = true;
            return {};
        },
        [&file](const std::string& word) { return takeOneFile(word, file); });
    // Help goes before the check for a file, so text --help on its own shows the help and not a
    // complaint about the missing file.
    if (line.help) return showHelp(HELP);
    // With no word on the line takeOneFile is not called, so a missing file shows only as a name
    // still empty.
    if (line.usage.ok() && file.empty()) line.usage = documentfile::refused(ONE_DOCUMENT_FILE);
    if (!line.usage.ok()) return usageError("text", line.usage.error());
    // The copy's bytes are the document's own: a terminal would take some for its commands.
    if (copy && sysfiles::File::standardOutput().isTerminal())
        return failWith("standard output: a terminal takes no text copy's bytes; send them to a file or a program, "
                        "as in: selfdoc text --copy FILE > COPY.TXT");
    const documentfile::LoadedDocument loaded = loadCheckedDocument(file);
    if (!loaded.ok()) return failWith(loaded.error());
    const documentfile::Document& document = loaded.value();
    // Where the records begin depends on the form of the file, so both conversions need the offset
    // along with the image.
    const bool written = copy ? writeStdout(plainTextCopy(document.image, document.recordsOffset))
                              : writeStdout(readableText(document.image, document.recordsOffset));
    if (!written) return failWith("cannot write the text to standard output");
    return 0;
}

}  // namespace app
