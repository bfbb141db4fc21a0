// The program watched by nobody.
#include "platform/win32/observer.hpp"

namespace win32::observe {

void consoleOutput(const std::uint8_t*, std::uint16_t) {}
void waiting() {}
PrinterWrite printing(const std::uint8_t*, std::uint16_t) { return PrinterWrite::toSpooler; }
void ended(std::uint8_t) {}

}  // namespace win32::observe
