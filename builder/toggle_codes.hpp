#pragma once
// The text and Markdown formats choose the three toggle codes themselves,
// among the bytes the document's rows do not hold, so no character of the
// text can switch a colour by accident.
#include "documentfile/image_encoder.hpp"
#include "documentfile/result.hpp"
#include "builder/cells.hpp"

namespace builder {

// Sets header.toggleCode[i] for each pair: the code asked for (`given`, from
// --toggle) when the rows leave it free, else E0h, E1h, E2h where free, else
// another free glyph; never a byte below 20h, 7Fh or FFh. Refused when no
// code could be had.
documentfile::Status chooseToggleCodes(const Rows& rows, const bool (&given)[3], documentfile::ImageHeader& header);

}  // namespace builder
