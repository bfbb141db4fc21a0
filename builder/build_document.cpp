#include "builder/build_document.hpp"

#include <string_view>
#include <utility>

#include "app/image_check.hpp"
#include "builder/clone_name.hpp"
#include "builder/decode_text.hpp"
#include "builder/diagnostics.hpp"
#include "builder/markdown/markdown_format.hpp"
#include "builder/raw_text.hpp"
#include "builder/row_records.hpp"
#include "builder/text_format.hpp"
#include "builder/toggle_codes.hpp"

namespace builder {

namespace {

// The page drawing tests a byte for a tab first and then for each toggle code
// in turn, so a code equal to 09h or to an earlier one would never switch.
std::string toggleProblem(const layout::ImageHeader& header) {
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t code = header.toggleCode[i];
        if (code == 0x09) return "toggle " + std::to_string(i + 1) + " has code 09h, the tab";
        for (int j = 0; j < i; ++j)
            if (header.toggleCode[j] == code)
                return "toggles " + std::to_string(j + 1) + " and " + std::to_string(i + 1) +
                       " have the same code " + hexByte(code);
    }
    return {};
}

std::string optionsProblem(const BuildOptions& options, InputFormat format) {
    if (std::string problem = cloneNameProblem(options.header.cloneFileName); !problem.empty()) return problem;
    if (std::string problem = toggleProblem(options.header); !problem.empty()) return problem;
    if (options.width < NARROWEST || options.width > SCREEN_WIDTH)
        return "the width " + std::to_string(options.width) + " is not from " + std::to_string(NARROWEST) + " to " +
               std::to_string(SCREEN_WIDTH);
    if (format != InputFormat::text && (!options.f2Line.empty() || !options.f3Line.empty()))
        return format == InputFormat::raw ? "--f2 and --f3 mark lines of the text format; raw text marks them with ␀ and U+00A0"
                                          : "--f2 and --f3 mark lines of the text format; Markdown marks a block with <!-- F2 -->";
    return {};
}

BuildResult failure(std::string error, bool located = false) {
    BuildResult result;
    result.error = std::move(error);
    result.located = located;
    return result;
}

BuildResult finished(const layout::ImageHeader& header, const std::vector<layout::Record>& records,
                     const std::string& fileName) {
    BuildResult result;
    result.image = layout::encodeImage(header, records);
    const app::Status check = app::checkImage(result.image, layout::NATIVE_RECORDS_OFFSET);
    if (!check.ok()) return failure("the image made from " + fileName + " is damaged: " + check.error());
    result.ok = true;
    return result;
}

BuildResult rawDocument(std::string_view text, const std::string& fileName, const BuildOptions& options) {
    // Raw text is UTF-8 or code page 437; another encoding is named and read first.
    SourceText source;
    if (!options.encoding.empty()) {
        source = decodeSource(text, fileName, options.encoding);
        if (!source.ok) return failure(source.error);
        text = source.utf8;
    }
    const TextRecords records =
        recordsFromText(fileName, text, options.cp437 ? TextEncoding::cp437 : TextEncoding::utf8);
    if (!records.ok) return failure(records.error, true);
    return finished(options.header, records.records, fileName);
}

// The text and Markdown formats: decoded, made into rows, given toggle codes
// none of the rows hold, then records.
BuildResult renderedDocument(std::string_view bytes, const std::string& fileName, const BuildOptions& options,
                             InputFormat format) {
    const SourceText source = decodeSource(bytes, fileName, options.encoding);
    if (!source.ok) return failure(source.error);
    if (std::string problem = notTextProblem(source.utf8, fileName); !problem.empty()) return failure(problem);

    const SourceIndex index(source.utf8);
    CellWriter writer(index);
    Rows rows;
    const std::string problem = format == InputFormat::markdown
                                    ? markdownRows(source.utf8, options, fileName, writer, rows)
                                    : textRows(source.utf8, options, fileName, writer, rows);
    if (!problem.empty()) return failure(problem);
    if (rows.empty()) rows.emplace_back();  // an empty text is one empty line
    const ReplacementLog& replacements = writer.replacements();
    if (options.strict && replacements.count > 0) return failure(strictRefusal(replacements, fileName), true);
    std::size_t linesLeftOut = 0;
    if (rows.size() > MOST_LINES && options.keepFirstLines) {
        linesLeftOut = rows.size() - MOST_LINES;
        rows.resize(MOST_LINES);
    }
    if (rows.size() > MOST_LINES)
        return failure(fileName + " makes " + std::to_string(rows.size()) + " lines; a document holds at most " +
                       std::to_string(MOST_LINES));

    layout::ImageHeader header = options.header;
    if (std::string problem = chooseToggleCodes(rows, options.toggleCodeGiven, header); !problem.empty())
        return failure(fileName + ": " + problem);
    std::vector<layout::Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows) records.push_back(recordOf(row, header.toggleCode));

    BuildResult result = finished(header, records, fileName);
    result.linesLeftOut = linesLeftOut;
    if (!source.note.empty()) result.notes.push_back(source.note);
    for (std::string& note : replacementNotes(replacements, fileName)) result.notes.push_back(std::move(note));
    return result;
}

}  // namespace

BuildResult buildDocument(std::span<const std::uint8_t> text, const std::string& fileName,
                          const BuildOptions& options) {
    const InputFormat format = options.format == InputFormat::byName ? formatForName(fileName) : options.format;
    if (std::string problem = optionsProblem(options, format); !problem.empty()) return failure(problem);
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size());
    if (format == InputFormat::raw) return rawDocument(bytes, fileName, options);
    return renderedDocument(bytes, fileName, options, format);
}

}  // namespace builder
