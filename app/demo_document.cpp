#include "app/demo_document.hpp"

namespace app {

builder::BuildResult demoImage() {
    builder::BuildOptions options;
    options.format = builder::InputFormat::raw;
    return builder::buildDocument({DEMO_TEXT, DEMO_TEXT_SIZE}, "demo.txt", options);
}

}  // namespace app
