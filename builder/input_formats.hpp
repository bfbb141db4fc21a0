#pragma once
// The formats a text may be read in, one table: what --format calls each,
// the file names that ask for it, how it is drawn, and the options it takes.
// The option parsing, --help, the fuzz target, the completions and the man
// page all list these (a test holds the last three to the table).
#include <span>
#include <string>

#include "builder/build_options.hpp"
#include "builder/cell_writer.hpp"
#include "documentfile/result.hpp"

namespace builder {

// A format drawn for the screen: the decoded text in, rows out.
using RowsRenderer = documentfile::Status (*)(std::string_view utf8, const BuildOptions& options, const std::string& fileName,
                                     CellWriter& writer, Rows& rows);

// The options that belong to some formats only.
enum FormatOptions : unsigned {
    takesLineMarks = 1u << 0,  // --f2, --f3
    takesWidth = 1u << 1,      // --width, --no-wrap
    takesLinkStyle = 1u << 2,  // --links
    takesCp437 = 1u << 3,      // --cp437
};

struct InputFormatSpec {
    InputFormat format;
    const char* name;           // as --format names it
    const char* endings[3];     // a file name ending so (any case) asks for it; null-ended
    const char* summary;        // what it is, in a few words
    RowsRenderer renderer;      // null: the text's own bytes are the records
    unsigned options;           // FormatOptions
    const char* ownLineMarks;   // without takesLineMarks: how the format marks F2 and F3 itself
};

std::span<const InputFormatSpec> inputFormats();

// The format --format names, or null.
const InputFormatSpec* formatNamed(const std::string& name);
const InputFormatSpec& formatSpec(InputFormat format);

// The formats' names as a sentence lists them: "text, markdown or raw".
std::string formatNames();

}  // namespace builder
