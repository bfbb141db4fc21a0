#pragma once
// The sample document `selfdoc demo` shows: app/demo.md, built into the
// program and made into an image by the same code as `selfdoc build`.
#include <cstddef>
#include <cstdint>

#include "builder/build_document.hpp"

namespace app {

extern const std::uint8_t DEMO_TEXT[];  // app/demo.md as it stands, UTF-8
extern const std::size_t DEMO_TEXT_SIZE;

builder::BuildResult demoImage();

}  // namespace app
