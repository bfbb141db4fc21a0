/*
 * Passes a loaded document's image and records offset to the terminal host, mapping the caller's
 * flag to a key source.
 */
#include "app/terminal_view.hpp"

#include "platform/host/tty/terminal_host.hpp"

namespace app {

int showInTerminal(const documentfile::Document& document, const std::string& tail, const std::string& name,
                   bool keysFromTerminal) {
    return runInTerminal(document.image.data(), document.image.size(), document.recordsOffset, tail, name, {},
                         keysFromTerminal ? terminal::KeySource::terminal : terminal::KeySource::standardInput);
}

}  // namespace app
