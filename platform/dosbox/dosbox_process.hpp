#pragma once
// DOSBox as a machine to run DOS programs on: a private, headless DOSBox of
// the machine type asked for, with one directory as drive C: and another as
// drive D:, that runs a batch of DOS commands and quits.
#include <string>
#include <vector>

namespace dosbox {

enum class MachineType {
    vga,       // a colour VGA: the EGA information call answers
    ega,       // a colour EGA, whose registers cannot be read back
    cga,       // no EGA BIOS; the CGA's retrace and mode port
    hercules,  // monochrome at B000h, no EGA BIOS
};

// Empty when DOSBox can run here, else one line that says why not. DOSBox
// is the `dosbox` on PATH, or the program DOSBOX names (empty: none).
std::string unavailableReason();

// Runs the commands as C:\RUN.BAT with `dir`/c as C: and `dir`/d as D:, in
// at most `seconds`; false with the reason and DOSBox's log in `error`.
bool runBatch(const std::string& dir, MachineType type, const std::vector<std::string>& commands,
              int seconds, std::string& error);

}  // namespace dosbox
