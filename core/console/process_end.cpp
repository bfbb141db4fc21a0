#include "core/console/process_end.hpp"

#include "core/console/cursor.hpp"
#include "core/services.hpp"

namespace core {

void endProcess(std::uint8_t returnCode) {
    restoreCursorShape();
    dos::terminate(returnCode);
}

}  // namespace core
