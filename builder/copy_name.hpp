#pragma once
// The name of the text copy file as the header stores it: a DOS 8.3 name of
// at most 10 characters, so it fits its 11 bytes with the ending 00h.
#include <string>

#include "documentfile/result.hpp"
#include "core/document/image_layout.hpp"

namespace builder {

using layout::COPY_NAME_LONGEST;

// Whether `name` may stand in the header; refused with why not.
documentfile::Status checkCopyName(const std::string& name);

}  // namespace builder
