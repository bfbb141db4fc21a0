/*
 * Turns the bytes of a text into a checked document image, or into the first refusal met on the
 * way. buildDocument settles the format and checks the options before any text is read, then takes
 * one of two paths. A format without a renderer goes from text straight to records; the others are
 * decoded, laid out as rows through a CellWriter and made into records once the toggle codes are
 * known. Both paths end in finished, which encodes the image and checks it.
 */
#include "builder/build_document.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "documentfile/image_check.hpp"
#include "builder/copy_name.hpp"
#include "builder/decode_text.hpp"
#include "builder/input_formats.hpp"
#include "builder/raw_text.hpp"
#include "builder/row_records.hpp"
#include "builder/toggle_codes.hpp"
#include "codec/hex.hpp"

namespace builder {

namespace {

// The page drawing tests a byte for a tab first and then for each toggle code
// in turn, so a code equal to 09h or to an earlier one would never switch.
documentfile::Status checkToggleCodes(const documentfile::ImageHeader& header) {
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t code = header.toggleCode[i];
        if (code == 0x09) return documentfile::refused("toggle " + std::to_string(i + 1) + " has code 09h, the tab");
        // Only earlier codes are compared, so a pair is met once and the message names the lower
        // toggle first: codes 1, 2, 1 stop at i = 2, j = 0 and name toggles 1 and 3.
        for (int j = 0; j < i; ++j)
            if (header.toggleCode[j] == code)
                return documentfile::refused("toggles " + std::to_string(j + 1) + " and " + std::to_string(i + 1) +
                                    " have the same code " + hex::suffixed(code, 2));
    }
    return {};
}

// `format` is the settled format, passed apart because options.format may still be byName. The
// first check that fails gives the message.
documentfile::Status checkOptions(const BuildOptions& options, InputFormat format) {
    if (documentfile::Status name = checkCopyName(options.header.cloneFileName); !name.ok()) return name;
    if (documentfile::Status toggles = checkToggleCodes(options.header); !toggles.ok()) return toggles;
    if (documentfile::Status width = checkWidth(options.width); !width.ok()) return width;
    // The paths below rely on this. With both set, raw text would be converted to UTF-8 and then
    // read as code page 437, and rendered text would ignore the encoding.
    if (options.cp437 && !options.encoding.empty())
        return documentfile::refused("--cp437 and --encoding " + options.encoding + " both name the text's encoding; give one");
    const InputFormatSpec& spec = formatSpec(format);
    if (!(spec.options & takesLineMarks) && (!options.f2Line.empty() || !options.f3Line.empty()))
        return documentfile::refused(std::string("--f2 and --f3 mark lines of the text format; ") + spec.ownLineMarks);
    return {};
}

BuildResult finished(const documentfile::ImageHeader& header, const std::vector<documentfile::Record>& records,
                     const std::string& fileName) {
    BuiltDocument built;
    built.image = documentfile::encodeImage(header, records);
    // The builder's own output is checked too, so an image that breaks the format's rules ends as
    // a refusal and not as a built document.
    const documentfile::Status check = documentfile::checkImage(built.image, layout::NATIVE_RECORDS_OFFSET);
    if (!check.ok()) return documentfile::refused("the image made from " + fileName + " is damaged: " + check.error());
    return built;
}

BuildResult rawDocument(std::string_view text, const std::string& fileName, const BuildOptions& options) {
    // Raw text is UTF-8 or code page 437; another encoding is named and read first.
    std::string converted;
    if (!options.encoding.empty()) {
        const documentfile::Result<SourceText> source = decodeSource(text, fileName, options.encoding, converted);
        if (!source.ok()) return source.failure();
        // From here `text` is UTF-8 and no longer the caller's bytes. The record step reads it as
        // such, since checkOptions refuses cp437 beside an encoding.
        text = source.value().utf8;
    }
    const TextRecords records =
        recordsFromText(fileName, text, options.cp437 ? TextEncoding::cp437 : TextEncoding::utf8);
    if (!records.ok()) return records.failure();
    return finished(options.header, records.value(), fileName);
}

// Refused when the rows are more than a document holds; with keepFirstLines
// the first are kept instead.
documentfile::Status checkRowCount(Rows& rows, Overflow overflow, const BuildOptions& options, const std::string& fileName,
                          bool& cut) {
    // Refused even with keepFirstLines.
    if (overflow == Overflow::characters)
        return documentfile::refused(fileName + " is too long for a document: more than " +
                            std::to_string(2 * MOST_LINES) + " rows' worth of characters and blanks");
    // Both conditions count: after an overflow the layout stopped early, so a row count within the
    // limit does not mean the whole text fitted.
    if (overflow == Overflow::none && rows.size() <= MOST_LINES) return {};
    if (!options.keepFirstLines)
        return documentfile::refused(fileName + " makes more than " + std::to_string(MOST_LINES) +
                            " lines; a document holds at most " + std::to_string(MOST_LINES));
    // Rows may be fewer than the limit after an early stop, and an unguarded resize would then add
    // empty rows at the end.
    if (rows.size() > MOST_LINES) rows.resize(MOST_LINES);
    // Set even when no row was dropped here, because the rest of the text was never laid out.
    cut = true;
    return {};
}

// The text and Markdown formats: decoded, made into rows, given toggle codes
// none of the rows hold, then records. Rows are counted as they are made, so
// a text too long stops being laid out at the limit.
BuildResult renderedDocument(std::string_view bytes, const std::string& fileName, const BuildOptions& options,
                             RowsRenderer renderer) {
    std::string converted;
    const documentfile::Result<SourceText> decoded =
        decodeSource(bytes, fileName, options.cp437 ? CODE_PAGE_437 : options.encoding, converted);
    if (!decoded.ok()) return decoded.failure();
    const SourceText& source = decoded.value();
    if (documentfile::Status isText = checkIsText(source.utf8, fileName); !isText.ok()) return isText.failure();

    const SourceIndex index(source.utf8);
    // The width also sets where the writer overflows: at 80, for each of the LINE_COUNT_LARGEST
    // rows, 80 cells that are not blanks and 160 in all. Without wrapping, the record limit takes
    // its place.
    CellWriter writer(index, options.wrap ? options.width : layout::EXPANSION_LIMIT);
    Rows rows;
    const documentfile::Status formatted = renderer(source.utf8, options, fileName, writer, rows);
    if (!formatted.ok()) return formatted.failure();
    bool cut = false;
    if (documentfile::Status count = checkRowCount(rows, writer.overflow(), options, fileName, cut); !count.ok())
        return count.failure();
    // True for no rows and for rows without cells as well, since all_of holds on an empty range.
    const bool noText = std::all_of(rows.begin(), rows.end(), [](const Row& row) {
        return std::all_of(row.cells.begin(), row.cells.end(), [](const Cell& cell) { return cell.byte == ' '; });
    });
    if (rows.empty()) rows.emplace_back();  // an empty text is one empty line
    const ReplacementLog& replacements = writer.replacements();
    if (options.strict && replacements.count > 0) return strictRefusal(replacements, fileName);

    documentfile::ImageHeader header = options.header;
    // Chosen after the cut, so bytes found only in dropped rows rule out no code. The choice goes
    // into a copy of the header, and the records must be made with that copy's codes, not with
    // those in options.
    if (documentfile::Status codes = chooseToggleCodes(rows, options.toggleCodeGiven, header); !codes.ok())
        return documentfile::refused(fileName + ": " + codes.error());
    std::vector<documentfile::Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows) records.push_back(recordOf(row, header.toggleCode));

    BuildResult result = finished(header, records, fileName);
    // Notes are added only to a document that was built; a refusal carries its message alone.
    if (!result.ok()) return result;
    BuiltDocument& built = result.value();
    built.firstLinesOnly = cut;
    if (!source.note.empty()) built.notes.push_back(source.note);
    if (noText) built.notes.push_back(fileName + ": there is no text to show; the document is empty");
    for (std::string& note : replacementNotes(replacements, fileName)) built.notes.push_back(std::move(note));
    return result;
}

}  // namespace

BuildResult buildDocument(std::span<const std::uint8_t> text, const std::string& fileName,
                          const BuildOptions& options) {
    // Settled once here, so the option checks and the choice of renderer agree on the format.
    const InputFormat format = options.format == InputFormat::byName ? formatForName(fileName) : options.format;
    if (documentfile::Status checked = checkOptions(options, format); !checked.ok()) return checked.failure();
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size());
    const RowsRenderer renderer = formatSpec(format).renderer;
    // A null renderer is what selects the raw path; the format itself is not compared.
    if (renderer == nullptr) return rawDocument(bytes, fileName, options);
    return renderedDocument(bytes, fileName, options, renderer);
}

}  // namespace builder
