#pragma once
// Rows become line records: each change of colour run is a toggle code, every
// run is closed on its own row (a page may begin on any row), and the marks
// of F2 and F3 stand last, where they show as blanks.
#include <cstdint>

#include "documentfile/image_encoder.hpp"
#include "builder/cells.hpp"

namespace builder {

documentfile::Record recordOf(const Row& row, const std::uint8_t (&toggleCodes)[3]);

}  // namespace builder
