// selfdoc --version: the version of the CMake project, given to this one file.
#include <cstdio>

#include "app/commands.hpp"

#ifndef SELFDOC_VERSION
#error "SELFDOC_VERSION comes from the CMake project (app/CMakeLists.txt)"
#endif

namespace app {

int versionCommand() {
    std::fputs("selfdoc " SELFDOC_VERSION "\n", stdout);
    return 0;
}

}  // namespace app
