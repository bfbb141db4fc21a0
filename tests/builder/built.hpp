#pragma once
// A document built in memory, read back as its lines and toggle codes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "builder/build_document.hpp"

namespace builttest {

struct Built {
    builder::BuildResult result;
    std::vector<std::string> lines;  // the records' bytes
    std::uint8_t codes[3] = {};      // the toggle codes of the header
};

// Options that wrap the text to `width` columns.
inline builder::BuildOptions withWidth(std::size_t width) {
    builder::BuildOptions options;
    options.width = width;
    return options;
}

inline Built build(const std::string& text, builder::BuildOptions options = {}, const std::string& name = "t.txt") {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    Built built{builder::buildDocument(bytes, name, options), {}, {}};
    if (!built.result.ok()) return built;
    const std::vector<std::uint8_t>& image = built.result.value().image;
    for (int i = 0; i < 3; ++i) built.codes[i] = image[0x08 + 2 * i];
    for (std::size_t at = 0x2A; at < image.size(); at += 1 + image[at])
        built.lines.emplace_back(image.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                 image.begin() + static_cast<std::ptrdiff_t>(at + 1 + image[at]));
    return built;
}

inline std::vector<std::string> lines(const std::string& text, builder::BuildOptions options = {}) {
    return build(text, options).lines;
}

// The lines of a Markdown document with its toggle codes written as $1, $2
// and $3 and the marks of F2 and F3 as {F2} and {F3}, so a case reads as the
// screen's colours do.
inline std::vector<std::string> markdown(const std::string& text, builder::BuildOptions options = {}) {
    const Built built = build(text, options, "t.md");
    std::vector<std::string> shown;
    for (const std::string& line : built.lines) {
        std::string out;
        for (const char c : line) {
            const auto byte = static_cast<std::uint8_t>(c);
            if (byte == built.codes[0]) out += "$1";
            else if (byte == built.codes[1]) out += "$2";
            else if (byte == built.codes[2]) out += "$3";
            else if (byte == 0x00) out += "{F2}";
            else if (byte == 0xFF) out += "{F3}";
            else out += c;
        }
        shown.push_back(out);
    }
    return shown;
}

using Lines = std::vector<std::string>;

}  // namespace builttest
