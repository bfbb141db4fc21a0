#pragma once
// The row under the copy question that tells how a copy went, when it did
// not go plainly to the header's name: shown at 12,5 until the next key.
#include <cstdint>

#include "core/copies/copy_name.hpp"

namespace core {

// "Cannot create NAME: REASON." with the bell; "Cannot create NAME." for a
// cause without words.
void tellCreateFailed(const char* headerName, std::uint16_t error);

// "Copied to README.1: README.TXT is there."
void tellCopyElsewhere(const char* headerName, const CopyName& written);

}  // namespace core
