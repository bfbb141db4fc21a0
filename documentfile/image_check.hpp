#pragma once
// The image's rules (image_rules.hpp) as the tool's steps give their
// failures: a Status with the fault's line.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "documentfile/result.hpp"
#include "documentfile/image_rules.hpp"

namespace documentfile {

// The rules of checkImageRules, each failure a Status with the fault's line.
Status checkImage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset);
Status checkImage(const std::uint8_t* image, std::size_t size, std::size_t recordsOffset,
                  core::RecordTable* table = nullptr);
Status checkImage(const ImageSource& source, std::size_t size, std::size_t recordsOffset,
                  core::RecordTable* table = nullptr);

}  // namespace documentfile
