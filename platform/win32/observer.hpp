#pragma once
// What a key player watches as the program runs: the program itself links
// observer_none.cpp, where each of these does nothing; the Wine harness of
// `selfdoc run --machine wine` links its own, which plays the script into the
// console input at each wait and records the run.
#include <cstdint>

namespace win32::observe {

// Every byte of console output (handle 1 writes, 02h), before the screen shows it.
void consoleOutput(const std::uint8_t* bytes, std::uint16_t count);
// The screen is up to date and the program is about to sleep until input comes.
void waiting();
// A write to the printer: to the spooler, or taken or refused by the watcher.
enum class PrinterWrite : std::uint8_t { toSpooler, taken, refused };
PrinterWrite printing(const std::uint8_t* bytes, std::uint16_t count);
// The program ends with this return code; the screen is up to date.
void ended(std::uint8_t code);

}  // namespace win32::observe
