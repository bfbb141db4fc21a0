#pragma once
// The builder's one call: the bytes of a text, its file name and the options
// in, the document image (header and line records) or the one message that
// refuses it out. Nothing is written; the caller decides where the image goes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "documentfile/result.hpp"
#include "builder/build_options.hpp"

namespace builder {

struct BuiltDocument {
    std::vector<std::uint8_t> image;  // records at image offset 2Ah
    std::vector<std::string> notes;   // lines for standard error: replacements, a guessed encoding
    bool firstLinesOnly = false;      // keepFirstLines: the text makes more lines than a document holds
};

// A refusal is located when it begins with FILE:LINE:COLUMN.
using BuildResult = documentfile::Result<BuiltDocument>;

BuildResult buildDocument(std::span<const std::uint8_t> text, const std::string& fileName,
                          const BuildOptions& options = {});

}  // namespace builder
