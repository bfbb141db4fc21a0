#pragma once
// Writing a document as a web page (`build --html`, `selfdoc html`).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Writes the page for the image (records at recordsOffset) to `output`, titled
// after `sourcePath`'s file name. The exit status: 0, or EXIT_FAILED after a message.
int writeWebPage(const std::vector<std::uint8_t>& image, std::size_t recordsOffset,
                 const std::string& sourcePath, const std::string& output);

}  // namespace app
