#pragma once
// The commands of the search: the find prompt and the section jumps (a repeat
// needs nothing but the search itself).
#include <cstdint>

#include "core/document/image_layout.hpp"

namespace core {

constexpr std::uint8_t REGISTRATION_MARKER = layout::F2_MARK;
constexpr std::uint8_t VENDOR_MARKER = layout::F3_MARK;

// Asks for a pattern on the status line; true when there is one to search
// for, the search then set up from the top line.
bool askForPattern();
// Sets up the search for the next line that holds the marker byte.
void setUpSectionJump(std::uint8_t marker);

}  // namespace core
