#include "core/console/process_end.hpp"

#include "core/console/cursor.hpp"
#include "core/services.hpp"

void endProcess(std::uint8_t returnCode) {
    restoreCursorShape();
    dos::terminate(returnCode);
}
