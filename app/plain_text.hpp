#pragma once
// The plain text copy of a checked image, as the viewer's text copy writes it:
// every line tab-expanded (8 blanks a tab) and followed by CR LF; toggle codes
// and section markers stay as they are.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

std::vector<std::uint8_t> plainTextCopy(const std::vector<std::uint8_t>& image, std::size_t recordsOffset);

}  // namespace app
