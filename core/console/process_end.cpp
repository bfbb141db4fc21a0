#include "core/console/process_end.hpp"

#include "core/console/cursor.hpp"
#include "core/services.hpp"

namespace core {

// Start values: resetViewer.
std::uint8_t exitReturnCode;  // EXIT_RETURN_CODE_AT_START

void endProcess(std::uint8_t returnCode) {
    restoreCursorShape();
    dos::terminate(returnCode);
}

}  // namespace core
