#include "app/demo_document.hpp"

namespace app {

BuiltImage demoImage() {
    return buildImage("demo.txt", std::vector<std::uint8_t>(DEMO_TEXT, DEMO_TEXT + DEMO_TEXT_SIZE), BuildSettings{});
}

}  // namespace app
