/*
 * Turns a text and its settings into a native document image, or into a one-line reason for having
 * none. Settings are checked before the text is read, so a bad copy file name or toggle code is
 * reported first. The encoded image must then pass checkImage before ok is set.
 */
#include "app/document_builder.hpp"

#include "app/clone_name.hpp"
#include "app/image_check.hpp"

#include <utility>

namespace app {

namespace {

std::string hexByte(std::uint8_t byte) {
    static const char digits[] = "0123456789ABCDEF";
    // High half first: 1Eh splits into 1 and 14, giving "1Eh".
    return std::string{digits[byte >> 4], digits[byte & 15]} + "h";
}

// The page drawing tests a byte for a tab first and then for each toggle code
// in turn, so a code equal to 09h or to an earlier one would never switch.
std::string toggleProblem(const layout::ImageHeader& header) {
    // Codes 1Eh, 1Fh, 1Eh stop at i = 2, j = 0 and name toggles 1 and 3, counted from 1.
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

BuiltImage failure(std::string error) {
    BuiltImage built;
    built.error = std::move(error);
    return built;
}

}  // namespace

BuiltImage buildImage(const std::string& textName, const std::vector<std::uint8_t>& text,
                      const BuildSettings& settings) {
    if (std::string problem = cloneNameProblem(settings.header.cloneFileName); !problem.empty())
        return failure(problem);
    if (std::string problem = toggleProblem(settings.header); !problem.empty()) return failure(problem);
    TextRecords records = recordsFromText(textName, text, settings.encoding);
    if (!records.ok) {
        BuiltImage built = failure(records.error);
        // Only errors from reading the text carry a position; settings errors have none.
        built.located = true;
        return built;
    }
    BuiltImage built;
    built.image = layout::encodeImage(settings.header, records.records);
    const ImageCheck check = checkImage(built.image, layout::NATIVE_RECORDS_OFFSET);
    // failure() starts from a fresh BuiltImage, so the rejected bytes are not handed out.
    if (!check.passed) return failure("the image made from " + textName + " is damaged: " + check.problem);
    built.ok = true;
    return built;
}

}  // namespace app
