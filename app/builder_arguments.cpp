#include "app/builder_arguments.hpp"

#include <cstdlib>

#include "app/cli.hpp"
#include "codec/hex.hpp"

namespace app {

namespace {

bool takesValue(const std::string& option) {
    for (const char* name : {"--normal", "--status", "--toggle", "--copy-name", "--format", "--encoding", "--width",
                             "--f2", "--f3"})
        if (option == name) return true;
    return false;
}

bool parseFormat(const std::string& name, builder::InputFormat& format) {
    if (name == "text") format = builder::InputFormat::text;
    else if (name == "markdown") format = builder::InputFormat::markdown;
    else if (name == "raw") format = builder::InputFormat::raw;
    else return false;
    return true;
}

bool parseWidth(const std::string& text, std::size_t& width) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    width = static_cast<std::size_t>(std::atoi(text.c_str()));
    return true;
}

// ATTR:CODE, or ATTR alone to leave the code to the builder.
Status parseToggle(const std::string& value, BuilderArguments& parsed) {
    if (parsed.toggles == 3) return refused("at most three --toggle pairs");
    const int pair = parsed.toggles++;
    layout::ImageHeader& header = parsed.options.header;
    const std::size_t colon = value.find(':');
    const bool attrGood = hex::parseByte(value.substr(0, colon), header.toggleAttr[pair]);
    const bool codeGood = colon == std::string::npos || hex::parseByte(value.substr(colon + 1), header.toggleCode[pair]);
    if (!attrGood || !codeGood) return refused("--toggle wants ATTR:CODE or ATTR in hex, e.g. 1E:E0, not '" + value + "'");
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
    "  --strict           refuse a character code page 437 lacks instead of replacing it\n"
    "  --width N          wrap lines to N columns (20 to 80; default 80)\n"
    "  --no-wrap          keep lines as they are, up to the record limit of 128\n"
    "  --f2 TEXT, --f3 TEXT   mark the first line that begins with TEXT for F2 / F3\n"
    "  --normal HH, --status HH   the text and status line attributes (1B, 4F)\n"
    "  --toggle AA[:CC]   a colour run's attribute (1E, 1F, 1C) and its code; text and\n"
    "                     Markdown take the code only where the text leaves it free\n"
    "  --copy-name NAME   the file Alt-F writes (README.TXT)\n"
    "  --cp437            raw: the text is code page 437 bytes already\n";

Status takeBuilderOption(const Arguments& arguments, std::size_t& i, BuilderArguments& parsed, bool& taken) {
    const std::string& option = arguments[i];
    taken = true;
    builder::BuildOptions& options = parsed.options;
    if (option == "--strict") {
        options.strict = true;
        return {};
    }
    if (option == "--no-wrap") {
        options.wrap = false;
        return {};
    }
    if (option == "--cp437") {
        options.cp437 = true;
        return {};
    }
    if (!takesValue(option)) {
        taken = false;
        return {};
    }
    if (i + 1 == arguments.size()) return refused(option + " needs a value");
    const std::string& value = arguments[++i];
    if (option == "--normal" || option == "--status") {
        std::uint8_t& attr = option == "--normal" ? options.header.normalAttr : options.header.statusAttr;
        if (!hex::parseByte(value, attr)) return refused(option + " wants an attribute in hex, e.g. 1B, not '" + value + "'");
    } else if (option == "--toggle") {
        return parseToggle(value, parsed);
    } else if (option == "--copy-name") {
        options.header.cloneFileName = value;
    } else if (option == "--format") {
        if (!parseFormat(value, options.format)) return refused("--format wants text, markdown or raw, not '" + value + "'");
    } else if (option == "--encoding") {
        options.encoding = value;
    } else if (option == "--width") {
        if (!parseWidth(value, options.width)) return refused("--width wants a number of columns, not '" + value + "'");
        return builder::checkWidth(options.width);
    } else if (option == "--f2" || option == "--f3") {
        if (value.empty()) return refused(option + " wants the text a line begins with");
        (option == "--f2" ? options.f2Line : options.f3Line) = value;
    }
    return {};
}

}  // namespace app
