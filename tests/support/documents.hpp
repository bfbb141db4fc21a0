#pragma once
// Small documents for tests, written as the lines a person would type.
#include <string>
#include <vector>

#include "documentfile/image_encoder.hpp"

namespace testdoc {

// A record from a string of bytes as they stand (code page 437, "\t", "\xE0" ...).
inline documentfile::Record record(const std::string& bytes) {
    return documentfile::Record(bytes.begin(), bytes.end());
}

inline std::vector<std::uint8_t> image(const std::vector<std::string>& lines,
                                       const documentfile::ImageHeader& header = {}) {
    std::vector<documentfile::Record> records;
    records.reserve(lines.size());
    for (const std::string& line : lines) records.push_back(record(line));
    return documentfile::encodeImage(header, records);
}

// n lines reading "line 0", "line 1", ...
inline std::vector<std::uint8_t> numbered(int n, const documentfile::ImageHeader& header = {}) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return image(lines, header);
}

}  // namespace testdoc
