#pragma once
// Small documents for tests, written as the lines a person would type.
#include <string>
#include <vector>

#include "documentfile/image_encoder.hpp"

namespace testdoc {

// A record from a string of bytes as they stand (code page 437, "\t", "\xE0" ...).
inline layout::Record record(const std::string& bytes) {
    return layout::Record(bytes.begin(), bytes.end());
}

inline std::vector<std::uint8_t> image(const std::vector<std::string>& lines,
                                       const layout::ImageHeader& header = {}) {
    std::vector<layout::Record> records;
    records.reserve(lines.size());
    for (const std::string& line : lines) records.push_back(record(line));
    return layout::encodeImage(header, records);
}

// n lines reading "line 0", "line 1", ...
inline std::vector<std::uint8_t> numbered(int n, const layout::ImageHeader& header = {}) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return image(lines, header);
}

}  // namespace testdoc
