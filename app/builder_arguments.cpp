/*
 * Turns the builder's command-line options into a BuilderArguments. The option table feeds a
 * command's parser, isBuilderOption tells a command which names belong here, and takeBuilderOption
 * then takes one name and value at a time, writing into the same BuilderArguments on each call.
 * Values are checked as they arrive, so a bad one comes back as a refused status before any text
 * is read. The help text repeats the table's names by hand, so a new option needs a place in the
 * table, in the help and in takeBuilderOption.
 */
#include "app/builder_arguments.hpp"

#include <cstdlib>

#include "app/cli.hpp"
#include "builder/copy_name.hpp"
#include "builder/iconv_text.hpp"
#include "builder/input_formats.hpp"
#include "codec/hex.hpp"

namespace app {

namespace {

// Takes one to three digits and nothing else, so a sign, a blank or a unit is refused and atoi
// can't overflow: "72" gives 72, "1000" is refused. Whether the number is a usable width is left
// to builder::checkWidth. On false, width is untouched.
bool parseWidth(const std::string& text, std::size_t& width) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    width = static_cast<std::size_t>(std::atoi(text.c_str()));
    return true;
}

// ATTR:CODE, or ATTR alone to leave the code to the builder.
documentfile::Status parseToggle(const std::string& value, BuilderArguments& parsed) {
    // Must come before the counter is used as an index: pairs 0, 1 and 2 are taken, and a fourth
    // --toggle stops here.
    if (parsed.toggles == 3) return documentfile::refused("at most three --toggle pairs");
    const int pair = parsed.toggles++;
    documentfile::ImageHeader& header = parsed.options.header;
    const std::size_t colon = value.find(':');
    // Without a colon, find gives npos and substr(0, npos) is the whole value. So "1E:E0" is split
    // into 1E and E0, while "1E" is read as an attribute alone.
    const bool attrGood = hex::parseByte(value.substr(0, colon), header.toggleAttr[pair]);
    const bool codeGood = colon == std::string::npos || hex::parseByte(value.substr(colon + 1), header.toggleCode[pair]);
    if (!attrGood || !codeGood) return documentfile::refused("--toggle wants ATTR:CODE or ATTR in hex, e.g. 1E:E0, not '" + value + "'");
    // Records whether the user named the code, as the code byte alone can't tell a given value
    // from one left at its default.
    parsed.options.toggleCodeGiven[pair] = colon != std::string::npos;
    return {};
}

}  // namespace

const char BUILDER_OPTIONS_HELP[] =
    "  --format FORMAT    text, markdown or raw (default: markdown for .md and\n"
    "                     .markdown, else text; raw: α ß Γ switch colours, ␀ and\n"
    "                     U+00A0 mark F2 and F3, as the author wrote them)\n"
    "  --encoding NAME    the text's encoding, any name iconv knows (default: UTF-8,\n"
    "                     UTF-16 by its mark, else Windows-1252)\n"
    "  --strict           refuse a character code page 437 lacks, not replace it\n"
    "  --width N          wrap lines to N columns (20 to 80; default 80)\n"
    "  --no-wrap          keep lines as they are; a line wider than 80 is refused\n"
    "  --links STYLE      Markdown: a link's address at the end under its number\n"
    "                     (end, the default), after its text (inline), or none\n"
    "  --f2 TEXT, --f3 TEXT   mark the first line that begins with TEXT for F2 / F3\n"
    "  --normal HH, --status HH   the text and status line attributes (1B, 4F)\n"
    "  --toggle AA[:CC]   a colour run's attribute (1E, 1F, 1C) and its code; text\n"
    "                     and Markdown take the code only where the text leaves it\n"
    "                     free\n"
    "  --copy-name NAME   the file Alt-F writes (README.TXT)\n"
    "  --cp437            the text is in code page 437, as DOS wrote it\n";

const std::vector<OptionSpec>& builderOptions() {
    // Built on the first call and kept for the program's life, so callers may hold the reference
    // and take begin and end from separate calls.
    static const std::vector<OptionSpec> options = {
        {"format", 0, true}, {"encoding", 0, true}, {"strict"},          {"width", 0, true},
        {"no-wrap"},         {"f2", 0, true},       {"f3", 0, true},     {"normal", 0, true},
        {"status", 0, true}, {"toggle", 0, true},   {"copy-name", 0, true}, {"cp437"},
        {"links", 0, true},
    };
    return options;
}

bool isBuilderOption(const std::string& name) {
    for (const OptionSpec& option : builderOptions())
        if (name == option.name) return true;
    return false;
}

documentfile::Status takeBuilderOption(const std::string& name, const std::string& value, BuilderArguments& parsed) {
    const std::string option = "--" + name;
    // Only the first option is kept, and it is noted before its value is checked.
    if (parsed.given.empty()) parsed.given = option;
    builder::BuildOptions& options = parsed.options;
    if (name == "strict") {
        options.strict = true;
    } else if (name == "no-wrap") {
        options.wrap = false;
    } else if (name == "cp437") {
        options.cp437 = true;
    } else if (name == "normal" || name == "status") {
        // A reference to the chosen field lets both options share one parse and one message.
        std::uint8_t& attr = name == "normal" ? options.header.normalAttr : options.header.statusAttr;
        if (!hex::parseByte(value, attr)) return documentfile::refused(option + " wants an attribute in hex, e.g. 1B, not '" + value + "'");
    } else if (name == "toggle") {
        return parseToggle(value, parsed);
    } else if (name == "copy-name") {
        options.header.cloneFileName = value;
        return builder::checkCopyName(value);
    } else if (name == "format") {
        const builder::InputFormatSpec* format = builder::formatNamed(value);
        if (format == nullptr) return documentfile::refused("--format wants " + builder::formatNames() + ", not '" + value + "'");
        options.format = format->format;
    } else if (name == "encoding") {
        // Asked of iconv now, so that a misspelt name is a usage error before any reading.
        if (!builder::IconvHandle("UTF-8", value.c_str()).opened())
            return documentfile::refused("unknown encoding " + value + " (iconv --list names those known)");
        options.encoding = value;
    } else if (name == "links") {
        if (!builder::linkStyleNamed(value, options.links)) return documentfile::refused("--links wants end, inline or none, not '" + value + "'");
    } else if (name == "width") {
        if (!parseWidth(value, options.width)) return documentfile::refused("--width wants a number of columns, not '" + value + "'");
        return builder::checkWidth(options.width);
    } else if (name == "f2" || name == "f3") {
        // Each line begins with the empty text, so it could not pick out one line to mark.
        if (value.empty()) return documentfile::refused(option + " wants the text a line begins with");
        (name == "f2" ? options.f2Line : options.f3Line) = value;
    }
    // A name that matches no branch also ends here as success, so callers ask isBuilderOption
    // first.
    return {};
}

}  // namespace app
