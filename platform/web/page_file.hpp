#pragma once
// A document as a web page: one self-contained HTML file that carries the
// viewer (WebAssembly), the JavaScript machine it runs on and the document
// image, and shows the document in any browser, offline.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace web {

// False in a build that could not compile the page's viewer.
bool pageAvailable();

// The page for the image (header at 0, records at recordsOffset), titled `title`.
std::string pageFor(const std::vector<std::uint8_t>& image, std::size_t recordsOffset,
                    const std::string& title);

}  // namespace web
