#include "app/terminal_view.hpp"

#include "platform/host/tty/terminal_host.hpp"

namespace app {

int showInTerminal(const Document& document, const std::string& tail, bool keysFromTerminal) {
    return runInTerminal(document.image.data(), document.image.size(), document.recordsOffset, tail, {},
                         keysFromTerminal ? terminal::KeySource::terminal : terminal::KeySource::standardInput);
}

}  // namespace app
