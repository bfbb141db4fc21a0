/*
 * Hands the embedded text and its explicit size to the builder as demo.md.
 */
#include "app/demo_document.hpp"

namespace app {

builder::BuildResult demoImage() {
    return builder::buildDocument({DEMO_TEXT, DEMO_TEXT_SIZE}, "demo.md");
}

}  // namespace app
