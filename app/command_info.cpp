// selfdoc info FILE: what the header holds and whether the image passes its checks.
#include <cstdio>
#include <algorithm>
#include <string>

#include "app/cli.hpp"
#include "app/command_line.hpp"
#include "app/commands.hpp"
#include "app/messages.hpp"
#include "documentfile/image_check.hpp"
#include "app/output_file.hpp"
#include "core/document/image_layout.hpp"
#include "codec/hex.hpp"

namespace app {

namespace {

constexpr const char* HELP = R"(usage: selfdoc info FILE

Prints what the document FILE holds: its form (made by selfdoc build, a DOS
program file, or a web page made by selfdoc), the size of its image and where
the line records begin, the header fields (line count and pages, the text and
status attributes, the three toggles, the copy file name), its longest line,
the lines marked for F2 and F3, and whether the image passes the checks the
viewer makes before it shows one. The exit status is 1 when a check fails.

Options:
  -h, --help  this text
)";

// Lines counted to a page when the line count is turned into pages.
constexpr std::size_t PAGE_LINES = 24;

// Pads the name to 15 columns so the values line up; a longer name is not cut, it only pushes its
// value to the right.
void field(const char* name, const std::string& value) { std::printf("  %-15s %s\n", name, value.c_str()); }

// The copy file name as far as it goes, with bytes no name should hold shown in hex.
std::string copyNameText(const std::vector<std::uint8_t>& image) {
    std::string name;
    // Stops at the first zero byte or at the end of the field, so a name that fills the whole
    // field needs no terminator. The image must reach past the field, which the size test in
    // infoCommand sees to.
    for (std::size_t i = layout::COPY_NAME_OFFSET; i < layout::COPY_NAME_OFFSET + layout::COPY_NAME_SIZE && image[i] != 0;
         ++i) {
        const std::uint8_t byte = image[i];
        // Only visible ASCII is shown as it is. A blank, 20h, falls outside the range and is
        // written as \x20, so it can't be overlooked, and control bytes never reach the terminal.
        name += byte > 0x20 && byte < 0x7F ? std::string(1, static_cast<char>(byte)) : "\\x" + hex::digits(byte, 2);
    }
    return name;
}

// The lines of a checked image that hold a marker byte: how many and the first (from 1).
std::string markedLines(const std::vector<std::uint8_t>& image, std::size_t recordsOffset, std::uint8_t marker) {
    std::size_t count = 0, first = 0, line = 0;
    // Each record is a length byte followed by that many bytes, so the next one is at 1 plus the
    // length. A record 02 41 00 takes three bytes and counts as one marked line for marker 00. The
    // length byte itself is skipped by starting i at 1, or an empty line would count as marked.
    for (std::size_t at = recordsOffset; at < image.size(); at += 1 + image[at]) {
        ++line;
        bool holds = false;
        for (std::size_t i = 1; i <= image[at]; ++i) holds = holds || image[at + i] == marker;
        if (holds && count++ == 0) first = line;
    }
    if (count == 0) return "none";
    return std::to_string(count) + (count == 1 ? " line" : " lines") + ", the first is line " + std::to_string(first);
}

// Walks the records as markedLines does and relies on the same thing: the image has passed its
// checks, so no length runs past the end. An image with no records gives 0.
std::size_t longestExpansion(const std::vector<std::uint8_t>& image, std::size_t recordsOffset) {
    std::size_t longest = 0;
    for (std::size_t at = recordsOffset; at < image.size(); at += 1 + image[at])
        longest = std::max(longest, documentfile::expandedLength(image.data() + at + 1, image[at]));
    return longest;
}

void printHeader(const documentfile::Document& document) {
    const std::vector<std::uint8_t>& image = document.image;
    using namespace layout;
    const unsigned lineCount = lineCountOf(image.data());
    // Rounds up: 24 lines give 47 / 24 = 1 page, 25 give 48 / 24 = 2, and no lines give 0.
    const unsigned pages = (lineCount + PAGE_LINES - 1) / PAGE_LINES;
    field("lineCount", std::to_string(lineCount) + " (" + std::to_string(pages) + (pages == 1 ? " page)" : " pages)"));
    field("normalAttr", hex::suffixed(image[NORMAL_ATTR_OFFSET], 2));
    field("statusAttr", hex::suffixed(image[STATUS_ATTR_OFFSET], 2));
    for (int i = 0; i < TOGGLE_COUNT; ++i) {
        field(("toggle " + std::to_string(i + 1)).c_str(), "attribute " + hex::suffixed(image[toggleAttrOffset(i)], 2) +
                                                               ", code " + hex::suffixed(image[toggleCodeOffset(i)], 2));
    }
    field("cloneFileName", copyNameText(image));
}

}  // namespace

int infoCommand(const Arguments& arguments) {
    std::string file;
    CommandLine line = readCommandLine("info", arguments, {}, nullptr,
                                       [&file](const std::string& word) { return takeOneFile(word, file); });
    if (line.help) return showHelp(HELP);
    if (line.usage.ok() && file.empty()) line.usage = documentfile::refused(ONE_DOCUMENT_FILE);
    if (!line.usage.ok()) return usageError("info", line.usage.error());
    // Loaded without the image check, unlike in the html command, so that a document that fails
    // its checks can still be described.
    documentfile::LoadedDocument loaded = loadDocumentFile(file);
    const std::string name = inputName(file);
    if (!loaded.ok()) return failWith(name + ": " + loaded.error());
    const documentfile::Document& document = loaded.value();
    std::printf("%s\n", shownSafely(name).c_str());
    field("form", formName(document.form));
    field("image", std::to_string(document.image.size()) + " bytes, records at image offset " +
                       hex::suffixed(static_cast<unsigned>(document.recordsOffset), 0));
    // Header bytes are read by fixed offsets with no further test, so a shorter image skips them
    // all.
    if (document.image.size() >= layout::NATIVE_RECORDS_OFFSET) printHeader(document);
    const documentfile::Status check = documentfile::checkImage(document.image, document.recordsOffset);
    // Both record walks trust the length bytes, so they run only on an image that passed;
    // otherwise those fields are left out and the reason is printed below.
    if (check.ok()) {
        field("longest line", std::to_string(longestExpansion(document.image, document.recordsOffset)) +
                                  " bytes, tabs expanded");
        field("00h (F2)", markedLines(document.image, document.recordsOffset, 0x00));
        field("FFh (F3)", markedLines(document.image, document.recordsOffset, 0xFF));
    }
    field("checks", check.ok() ? "passed" : "failed: " + check.error());
    std::fflush(stdout);
    // The report is complete either way; the status lets a script tell a good document from a bad
    // one.
    return check.ok() ? 0 : EXIT_FAILED;
}

}  // namespace app
