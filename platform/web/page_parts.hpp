#pragma once
// What `selfdoc` carries to make a page (cmake/embed_binary.cmake): the page
// template with its style, script and policy in place (webpage), and the
// viewer compiled to WebAssembly (webviewer). Both are empty in a build
// without the page's viewer.
#include <cstddef>
#include <cstdint>

namespace webpage {
extern const std::uint8_t binary[];
extern const std::size_t binarySize;
}  // namespace webpage

namespace webviewer {
extern const std::uint8_t binary[];
extern const std::size_t binarySize;
}  // namespace webviewer
