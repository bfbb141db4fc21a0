#pragma once
// The printer (DOS handle 4) as the default printer of the spooler: the
// bytes of one stretch of printing become one job of the "TEXT" datatype,
// sent when the program next waits for input or ends.
#include <cstdint>

namespace win32 {

// False, as a DOS write to a printer that is not ready, when there is no
// default printer or the spooler refuses the job.
bool printerWrite(const std::uint8_t* bytes, std::uint16_t count, std::uint16_t& written);

// Ends the job that is open, if any.
void finishPrintJob();

}  // namespace win32
