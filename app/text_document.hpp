#pragma once
// Turning a text file into line records: the line ends go, tabs stay, every
// character becomes its code page 437 byte. Whatever a document cannot hold
// is refused with the place it stands, as FILE:LINE:COLUMN: message.
#include <cstdint>
#include <string>
#include <vector>

#include "app/image_encoder.hpp"

namespace app {

constexpr std::size_t MOST_LINES = 65535;  // lineCount is 16 bits

enum class TextEncoding { utf8, cp437 };

struct TextRecords {
    bool ok = false;
    std::vector<layout::Record> records;
    std::string error;  // "FILE:LINE:COLUMN: message" when not ok
};

// `name` is the file name the messages carry. Lines end in LF or CR LF; the
// last line needs no end. Columns count characters from 1.
TextRecords recordsFromText(const std::string& name, const std::vector<std::uint8_t>& text,
                            TextEncoding encoding);

}  // namespace app
