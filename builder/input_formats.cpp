/*
 * Holds the constant table of input formats and the lookups over it. Pointers and references
 * handed out lead into that table, so they stay valid for the whole run. Endings not given are
 * null, which ends each list, so a format has room for two.
 */
#include "builder/input_formats.hpp"

#include "builder/markdown/markdown_format.hpp"
#include "builder/text_format.hpp"

namespace builder {

namespace {

// The first is what a name without a format's ending asks for.
constexpr InputFormatSpec INPUT_FORMATS[] = {
    {InputFormat::text, "text", {}, "the text as it is, wrapped", textRows,
     takesLineMarks | takesWidth | takesCp437, nullptr},
    {InputFormat::markdown, "markdown", {".md", ".markdown"}, "CommonMark drawn for the screen", markdownRows,
     takesWidth | takesLinkStyle | takesCp437, "Markdown marks a block with <!-- F2 -->"},
    {InputFormat::raw, "raw", {}, "the author's own bytes", nullptr, takesCp437,
     "raw text marks them with ␀ and U+00A0"},
};

}  // namespace

std::span<const InputFormatSpec> inputFormats() { return INPUT_FORMATS; }

// The match is exact, case included; an unknown name gives null, which the caller must test.
const InputFormatSpec* formatNamed(const std::string& name) {
    for (const InputFormatSpec& spec : INPUT_FORMATS)
        if (name == spec.name) return &spec;
    return nullptr;
}

const InputFormatSpec& formatSpec(InputFormat format) {
    for (const InputFormatSpec& spec : INPUT_FORMATS)
        if (spec.format == format) return spec;
    // Reached only by a value with no entry in the table.
    return INPUT_FORMATS[0];
}

std::string formatNames() {
    std::string names;
    const std::size_t n = std::size(INPUT_FORMATS);
    for (std::size_t i = 0; i < n; ++i) {
        // With three names, the second follows a comma and the third follows "or"; a single name
        // gets no separator.
        if (i > 0) names += i + 1 == n ? " or " : ", ";
        names += INPUT_FORMATS[i].name;
    }
    return names;
}

}  // namespace builder
