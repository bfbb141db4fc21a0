// A program that carries a document shows it; otherwise this is the selfdoc tool.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "app/commands.hpp"
#include "app/self_display.hpp"

int main(int argc, char** argv) {
    // Whatever runs out of memory says so in one line, as any other failure.
    try {
        const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
        const std::string programName = argc > 0 ? (slash ? slash + 1 : argv[0]) : "selfdoc";
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        int status = 0;
        if (app::startAsViewer(programName, arguments, status) == app::StartKind::viewer) return status;
        return app::dispatchTool(arguments);
    } catch (const std::bad_alloc&) {
        return app::failWith("out of memory");
    }
}
