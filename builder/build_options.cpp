/*
 * Picks the input format from a file name and checks or reads single option values.
 */
#include "builder/build_options.hpp"

#include <cctype>

#include "builder/input_formats.hpp"

namespace builder {

namespace {

// Only the name is lowered, so `ending` must be in lower case: "A.MD" matches ".md". The length
// test keeps the index below from wrapping.
bool endsWithNoCase(const std::string& name, const std::string& ending) {
    if (name.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ending.size() + i])) != ending[i]) return false;
    return true;
}

}  // namespace

InputFormat formatForName(const std::string& fileName) {
    // Table order decides: the first matching ending wins, null entries are skipped, and a name
    // that matches none gets the table's first format.
    for (const InputFormatSpec& spec : inputFormats())
        for (const char* ending : spec.endings)
            if (ending != nullptr && endsWithNoCase(fileName, ending)) return spec.format;
    return inputFormats().front().format;
}

// Both ends are allowed: 20 and 80 pass, 19 and 81 are refused.
documentfile::Status checkWidth(std::size_t width) {
    if (width >= NARROWEST && width <= SCREEN_WIDTH) return {};
    return documentfile::refused("the width " + std::to_string(width) + " is not from " + std::to_string(NARROWEST) + " to " +
                        std::to_string(SCREEN_WIDTH));
}

// An unknown name returns false and leaves `style` as it was.
bool linkStyleNamed(const std::string& name, LinkStyle& style) {
    if (name == "end") style = LinkStyle::end;
    else if (name == "inline") style = LinkStyle::inline_;
    else if (name == "none") style = LinkStyle::none;
    else return false;
    return true;
}

}  // namespace builder
