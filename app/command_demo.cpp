// selfdoc demo [SWITCH]: the built-in guide, made as `build` makes a document.
#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/demo_document.hpp"
#include "app/terminal_view.hpp"

namespace app {

int demoCommand(const Arguments& arguments) {
    const builder::BuildResult built = demoImage();
    if (!built.ok) return failWith("the built-in demo: " + built.error);
    Document document;
    document.image = built.image;
    document.recordsOffset = layout::NATIVE_RECORDS_OFFSET;
    return showInTerminal(document, commandTail(arguments));
}

}  // namespace app
