#include "app/terminal_view.hpp"

#if __has_include("platform/host/terminal/terminal_host.hpp")
#include "platform/host/terminal/terminal_host.hpp"
#define SELFDOC_HAS_TERMINAL 1
#else
#include <cstdio>
#endif

namespace app {

int showInTerminal(const Document& document, const std::string& tail) {
#ifdef SELFDOC_HAS_TERMINAL
    return runInTerminal(document.image, document.recordsOffset, tail);
#else
    (void)document;
    (void)tail;
    std::fprintf(stderr, "selfdoc: this build has no terminal host\n");
    return 1;
#endif
}

}  // namespace app
