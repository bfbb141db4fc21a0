#pragma once
// The raw format, for authors who want every byte: the line ends go, tabs
// stay, every character becomes its code page 437 byte (so α ß Γ are the
// default toggle codes, ␀ and the no-break space the marks of F2 and F3).
// Whatever a record cannot hold is refused with the place it stands, as
// FILE:LINE:COLUMN: message.
#include <cstdint>
#include <string>
#include <vector>

#include <string_view>

#include "documentfile/image_encoder.hpp"
#include "documentfile/result.hpp"

namespace builder {

constexpr std::size_t MOST_LINES = layout::LINE_COUNT_LARGEST;

enum class TextEncoding { utf8, cp437 };

// The records, or the refusal located at its place.
using TextRecords = documentfile::Result<std::vector<documentfile::Record>>;

// `name` is the file name the messages carry. Lines end in LF or CR LF; the
// last line needs no end. Columns count characters from 1. An empty text is
// one empty line.
TextRecords recordsFromText(const std::string& name, std::string_view text,
                            TextEncoding encoding);

}  // namespace builder
