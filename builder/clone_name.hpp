#pragma once
// The name of the text copy file as the header stores it: a DOS 8.3 name of
// at most 10 characters, so it fits its 11 bytes with the ending 00h.
#include <string>

#include "document/image_layout.hpp"

namespace builder {

using layout::CLONE_NAME_LONGEST;

// Empty when `name` may stand in the header, else why not.
std::string cloneNameProblem(const std::string& name);

}  // namespace builder
