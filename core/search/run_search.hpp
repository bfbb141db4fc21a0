#pragma once
// Finding the next line that holds the pattern.
#include <cstdint>

#include "core/document/image.hpp"

namespace core {

void setUpFreshSearch(LineNumber start);
LineNumber runSearch();  // the line at which the next page begins
// The line test: the leftmost offset of the pattern in the content, case of A-Z folded.
bool lineMatches(const std::uint8_t* content, std::uint16_t length, std::uint8_t& offset);

}  // namespace core
